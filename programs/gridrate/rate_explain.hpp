#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "common/model.hpp"
#include "programs/gridrate/rate_mode.hpp"
#include "rules/solving_path.hpp"

namespace grid {

// Whose rating --explain follows: the rater's (levels 1..4) or gridmake's (levels 1..5).
enum class ExplainWhich { kNone, kRater, kGenerator };

// RateAnyPuzzle with the path of one of the two ratings recorded (the same results: the
// observed ratings are held to the plain ones by the tests). A puzzle without exactly one
// solution is rated by neither, so its path stays empty.
PuzzleRating RateAnyPuzzleExplained(const Grid& givens, ExplainWhich which, SolvingPath& path);

// The path as comment lines below a --format line record, each ended by '\n', so the
// output still reads back as puzzles: one "# pass N, level L" line per pass, each finding
// of the pass as "#   RULE RESTS-ON: CHANGES" (RestsOnText, as in "#   pointing 5 in box 5
// / column 6: r7c6<>5"), and a last "# profile: ..." line with the placements and
// clearings of each rule, the hardest rule and the level that finished.
std::string PathLines(const SolvingPath& path);

// The same for --format json: "path" as a list of passes {"pass", "level", "findings":
// [{"rule", "digits", "units", "cover", "cells", "fins", "placed", "cleared"}]} and
// "profile" as {"rules": [{"rule", "placements", "clearings"}], "hardest",
// "finished_level"}.
void AddPathJson(nlohmann::ordered_json& record, const SolvingPath& path);

}  // namespace grid
