#include "programs/gridpad/explain_line.hpp"

#include <array>

namespace grid {

namespace {

using S = TechniqueSwitch;

// The weakest switch that is on and alone gives the chain step what the assumption used:
// cs gives plain chains, mc adds the links and tests in two-candidate cells, nl the spread
// across chains, lp all of them; forcing is fc's. Where no one switch covers it (mc and nl
// both needed, lp off), the strongest one on.
std::string_view ChainLabel(const TechniqueSwitches& on, uint8_t use) {
  if ((use & kChainForcing) != 0) return "fc";
  struct Covering {
    S id;
    std::string_view label;
    uint8_t covers;
  };
  static constexpr Covering kWeakestFirst[] = {
      {S::cs, "cs", 0},
      {S::mc, "mc", kChainCells},
      {S::nl, "nl", kChainSpread},
      {S::lp, "lp", kChainCells | kChainSpread | kChainSpreadInCells},
  };
  for (const Covering& c : kWeakestFirst) {
    if (on.On(c.id) && (use & ~c.covers) == 0) return c.label;
  }
  if (on.On(S::lp)) return "lp";
  if (on.On(S::nl)) return "nl";
  if (on.On(S::mc)) return "mc";
  return "cs";
}

}  // namespace

std::string_view RuleLabel(PassRule rule, const TechniqueSwitches& switches, uint8_t chainUse) {
  switch (rule) {
    case PassRule::kEntry:
      return "en";
    case PassRule::kHiddenSingles:
      return "hs";
    case PassRule::kNakedSingles:
      return "ns";
    case PassRule::kPointing:
      return "b1";
    case PassRule::kClaiming:
      return "b2";
    case PassRule::kHiddenPair:
      return "hp";
    case PassRule::kNakedPair:
      return "np";
    case PassRule::kXWing:
      return "xw";
    case PassRule::kHiddenTriple:
      return "ht";
    case PassRule::kNakedTriple:
      return "nt";
    case PassRule::kSwordfish:
      return "sf";
    case PassRule::kHiddenQuad:
      return "hq";
    case PassRule::kNakedQuad:
      return "nq";
    case PassRule::kJellyfish:
      return "jf";
    case PassRule::kXYZWing:
      return "yz";
    case PassRule::kFinnedXWing:
      return "fx";
    case PassRule::kFinnedSwordfish:
      return "fs";
    case PassRule::kFinnedJellyfish:
      return "fj";
    case PassRule::kXYChains:
      return "xy";
    case PassRule::kChainStep:
      return ChainLabel(switches, chainUse);
    // The rater's own steps never run in the player's pass.
    case PassRule::kSingles:
    case PassRule::kXYWing:
    case PassRule::kColouring:
      break;
  }
  return "??";
}

namespace {

std::string_view Label(const DigitHistory& h, const TechniqueSwitches& switches) {
  return RuleLabel(h.rule, switches, h.chainUse);
}

}  // namespace

std::string ExplanationLine(const CellExplanation& explanation, const TechniqueSwitches& switches) {
  // The cleared digits, grouped by rule; groups in the order of their first digit.
  std::array<bool, 10> listed{};
  std::string groups;
  for (int d = 1; d <= 9; ++d) {
    const DigitHistory& first = explanation.digit[static_cast<size_t>(d)];
    if (first.fate != DigitFate::kCleared || listed[static_cast<size_t>(d)]) continue;
    if (!groups.empty()) groups += ' ';
    for (int e = d; e <= 9; ++e) {
      const DigitHistory& other = explanation.digit[static_cast<size_t>(e)];
      if (other.fate == DigitFate::kCleared && Label(other, switches) == Label(first, switches)) {
        groups += static_cast<char>('0' + e);
        listed[static_cast<size_t>(e)] = true;
      }
    }
    groups += ':';
    groups += Label(first, switches);
  }
  std::string known;
  std::string how;
  std::string candidates;
  for (int d = 1; d <= 9; ++d) {
    const DigitHistory& h = explanation.digit[static_cast<size_t>(d)];
    if (h.fate == DigitFate::kPlaced) {
      // Built from characters: assigning a literal trips a false alarm of g++ 12 at -O3.
      known.assign(1, '=');
      known += static_cast<char>('0' + d);
      how.assign(1, ':');
      how.append(Label(h, switches));
    } else if (h.fate == DigitFate::kCandidate) {
      candidates += static_cast<char>('0' + d);
    }
  }
  std::string state = known;
  if (known.empty() && !candidates.empty()) {
    state.assign(1, '+');
    state += candidates;
  }
  const auto joined = [&groups](const std::string& tail) {
    std::string line = groups;
    if (!groups.empty() && !tail.empty()) line += ' ';
    line += tail;
    return line;
  };
  for (const std::string& line : {joined(known.empty() ? state : state + how), joined(state)}) {
    if (line.size() <= static_cast<size_t>(kExplainWidth)) return line;
  }
  return groups.substr(0, static_cast<size_t>(kExplainWidth));
}

namespace {

// Written padded to the full width, so a shorter line covers a longer one.
void WriteExplanationRow(TextScreen& text, std::string line) {
  line.resize(static_cast<size_t>(kExplainWidth), ' ');
  text.PlaceCursor(kExplainRow, 1);
  text.SetTextColour(15);
  text.PrintText(line);
}

}  // namespace

void ShowExplanation(TextScreen& text, PlayerState& state) {
  const CellExplanation explanation =
      ExplainCell(state.grid, state.switches, state.cursorRow, state.cursorColumn);
  WriteExplanationRow(text, ExplanationLine(explanation, state.switches));
  state.explanationShown = true;
}

void RemoveExplanation(TextScreen& text, PlayerState& state) {
  if (!state.explanationShown) return;
  WriteExplanationRow(text, "");
  state.explanationShown = false;
}

}  // namespace grid
