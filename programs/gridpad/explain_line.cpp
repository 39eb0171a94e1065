#include "programs/gridpad/explain_line.hpp"

#include <array>

namespace grid {

namespace {

using S = TechniqueSwitch;

std::string_view ChainLabel(const TechniqueSwitches& on) {
  if (on.On(S::lp)) return "lp";
  if (on.On(S::nl)) return "nl";
  if (on.On(S::mc)) return "mc";
  return "cs";
}

}  // namespace

std::string_view RuleLabel(PassRule rule, const TechniqueSwitches& switches) {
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
      return ChainLabel(switches);
    // The rater's own steps never run in the player's pass.
    case PassRule::kSingles:
    case PassRule::kXYWing:
    case PassRule::kColouring:
      break;
  }
  return "??";
}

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
      if (other.fate == DigitFate::kCleared && other.rule == first.rule) {
        groups += static_cast<char>('0' + e);
        listed[static_cast<size_t>(e)] = true;
      }
    }
    groups += ':';
    groups += RuleLabel(first.rule, switches);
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
      how.append(RuleLabel(h.rule, switches));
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
