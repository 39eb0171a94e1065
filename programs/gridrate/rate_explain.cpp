/*
 * Rates a puzzle while one of its two ratings records a SolvingPath, then turns that path into "#"
 * comment lines or JSON. RateAnyPuzzleExplained fills the path; PathLines and AddPathJson read it
 * afterwards without changing it. Both match the flat list of findings to passLevels with one
 * forward-moving cursor, so the findings must stand in pass order, numbered from 1. A path without
 * passes yields empty text or null members.
 */
#include "programs/gridrate/rate_explain.hpp"

#include "generator/rating_path.hpp"
#include "rater/rating_path.hpp"

namespace grid {

namespace {

// Builds the closing line from the tallies in PassRule order, skipping rules that did nothing.
// With 3 placements for one rule and 2 clearings for a later one it reads "# profile: A 3 placed,
// B 2 cleared; hardest: ...". A rule with both counts shows them side by side without a comma.
std::string ProfileText(const TechniqueProfile& profile) {
  std::string text = "# profile:";
  bool first = true;
  for (int i = 0; i < kPassRuleCount; ++i) {
    const RuleTally& t = profile.tally[static_cast<size_t>(i)];
    if (t.placements == 0 && t.clearings == 0) continue;
    text += first ? " " : ", ";
    first = false;
    text += PassRuleName(static_cast<PassRule>(i));
    if (t.placements > 0) {
      text += ' ';
      text += std::to_string(t.placements);
      text += " placed";
    }
    if (t.clearings > 0) {
      text += ' ';
      text += std::to_string(t.clearings);
      text += " cleared";
    }
  }
  // Still true only when no rule had a tally.
  if (first) text += " nothing found";
  text += "; hardest: ";
  text += profile.anyChange ? PassRuleName(profile.hardest) : "none";
  if (profile.finishedLevel > 0) {
    text += "; finished at level ";
    text += std::to_string(profile.finishedLevel);
  } else {
    text += "; not finished";
  }
  return text;
}

nlohmann::ordered_json UnitsJson(const std::vector<UnitRef>& units) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const UnitRef& unit : units) list.push_back(UnitText(unit));
  return list;
}
nlohmann::ordered_json CellsJson(const std::vector<int8_t>& cells) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const int8_t cell : cells) list.push_back(CellText(cell));
  return list;
}

// What the finding rests on: its digits, units ("units", and "cover" for the units it
// clears in), cells and fins, as lists; a single's unit or cell as it names it.
void AddPatternJson(nlohmann::ordered_json& finding, const PathFinding& f) {
  nlohmann::ordered_json digits = nlohmann::ordered_json::array();
  for (int d = 1; d <= 9; ++d) {
    if ((f.digits & DigitBit(d)) != 0) digits.push_back(d);
  }
  // Copies, because the single's own unit or cell is appended below and the finding must stay as
  // recorded.
  std::vector<UnitRef> units = f.base;
  std::vector<int8_t> cells = f.cells;
  // A unit of kind kCell carries a cell index, so it belongs in the cells list; kNone adds
  // nothing.
  if (f.unit.kind == UnitKind::kCell) {
    cells.push_back(f.unit.index);
  } else if (f.unit.kind != UnitKind::kNone) {
    units.push_back(f.unit);
  }
  finding["digits"] = digits;
  finding["units"] = UnitsJson(units);
  finding["cover"] = UnitsJson(f.cover);
  finding["cells"] = CellsJson(cells);
  finding["fins"] = CellsJson(f.fins);
}

}  // namespace

// The path is emptied first, so an object reused from an earlier puzzle keeps none of its passes.
// The recording callback runs only after the solution count came out as 1. The rating that is not
// followed runs in its plain form, so the result still holds both.
PuzzleRating RateAnyPuzzleExplained(const Grid& givens, ExplainWhich which, SolvingPath& path) {
  path = SolvingPath{};
  if (which == ExplainWhich::kRater) {
    return RateAnyPuzzleWith(
        givens,
        [&path](const Grid& g, CandidateCube& cube, RatingRun& run) {
          return RatePuzzleWithPath(g, cube, run, path);
        },
        PlainGeneratorRating);
  }
  if (which == ExplainWhich::kGenerator) {
    return RateAnyPuzzleWith(givens, PlainRaterRating, [&path](const Grid& g, CandidateCube& cube) {
      return RateGeneratedWithPath(g, cube, path);
    });
  }
  return RateAnyPuzzle(givens);
}

std::string PathLines(const SolvingPath& path) {
  std::string lines;
  size_t next = 0;
  for (size_t pass = 0; pass < path.passLevels.size(); ++pass) {
    lines += "# pass ";
    lines += std::to_string(pass + 1);
    lines += ", level ";
    lines += std::to_string(path.passLevels[pass]);
    lines += '\n';
    // Takes the findings of this pass and leaves next at the first one of another pass. With
    // findings of passes 1, 1 and 3 and three levels, pass 2 gets its header line alone. A finding
    // out of order would stop the cursor for good and drop itself and everything after it.
    for (;
         next < path.findings.size() && path.findings[next].pass == static_cast<int16_t>(pass + 1);
         ++next) {
      const PathFinding& f = path.findings[next];
      lines += "#   ";
      lines += PassRuleName(f.rule);
      const std::string restsOn = RestsOnText(f);
      if (!restsOn.empty()) {
        lines += ' ';
        lines += restsOn;
      }
      lines += ":";
      for (const PathChange& change : f.changes) {
        lines += ' ';
        lines += ChangeText(change);
      }
      lines += "\n";
    }
  }
  if (path.passLevels.empty()) return lines;
  lines += ProfileText(path.profile);
  lines += '\n';
  return lines;
}

void AddPathJson(nlohmann::ordered_json& record, const SolvingPath& path) {
  if (path.passLevels.empty()) {
    record["path"] = nullptr;
    record["profile"] = nullptr;
    return;
  }
  nlohmann::ordered_json passes = nlohmann::ordered_json::array();
  size_t next = 0;
  for (size_t pass = 0; pass < path.passLevels.size(); ++pass) {
    nlohmann::ordered_json findings = nlohmann::ordered_json::array();
    for (;
         next < path.findings.size() && path.findings[next].pass == static_cast<int16_t>(pass + 1);
         ++next) {
      const PathFinding& f = path.findings[next];
      nlohmann::ordered_json placed = nlohmann::ordered_json::array();
      nlohmann::ordered_json cleared = nlohmann::ordered_json::array();
      // The conditional picks one of the two lists by reference, so the text lands in the list
      // itself.
      for (const PathChange& change : f.changes)
        (change.placed ? placed : cleared).push_back(ChangeText(change));
      nlohmann::ordered_json finding;
      finding["rule"] = PassRuleName(f.rule);
      AddPatternJson(finding, f);
      finding["placed"] = placed;
      finding["cleared"] = cleared;
      findings.push_back(finding);
    }
    nlohmann::ordered_json entry;
    entry["pass"] = pass + 1;
    entry["level"] = path.passLevels[pass];
    entry["findings"] = findings;
    passes.push_back(entry);
  }
  record["path"] = passes;

  const TechniqueProfile& profile = path.profile;
  nlohmann::ordered_json rules = nlohmann::ordered_json::array();
  for (int i = 0; i < kPassRuleCount; ++i) {
    const RuleTally& t = profile.tally[static_cast<size_t>(i)];
    if (t.placements == 0 && t.clearings == 0) continue;
    nlohmann::ordered_json rule;
    rule["rule"] = PassRuleName(static_cast<PassRule>(i));
    rule["placements"] = t.placements;
    rule["clearings"] = t.clearings;
    rules.push_back(rule);
  }
  nlohmann::ordered_json summary;
  summary["rules"] = rules;
  // Both branches are wrapped as JSON because a conditional needs one common type; null stands for
  // no change at all.
  summary["hardest"] = profile.anyChange ? nlohmann::ordered_json(PassRuleName(profile.hardest))
                                         : nlohmann::ordered_json(nullptr);
  summary["finished_level"] = profile.finishedLevel > 0
                                  ? nlohmann::ordered_json(profile.finishedLevel)
                                  : nlohmann::ordered_json(nullptr);
  record["profile"] = summary;
}

}  // namespace grid
