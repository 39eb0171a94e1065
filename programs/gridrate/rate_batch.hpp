#pragma once

#include <string>
#include <vector>

#include "common/command_line/batch_options.hpp"
#include "common/model.hpp"
#include "programs/gridrate/rate_explain.hpp"
#include "programs/gridrate/rate_mode.hpp"

namespace grid {

struct RateSettings {
  std::vector<std::string> files;  // none, or "-": standard input
  bool solve = false;
  RecordFormat format = RecordFormat::kLine;
  int jobs = 1;
  ExplainWhich explain = ExplainWhich::kNone;  // --explain: add the path of a rating
};

// --rate: reads every file in turn and writes one record per good puzzle to standard
// output, in input order and identical for every number of jobs. A bad record gets one
// line "FILE:LINE: what is wrong" on standard error and the run goes on. Returns 0; 65
// when any record was bad; 66 when a file could not be opened or read to its end; 128 +
// the signal for Ctrl-C, SIGTERM or SIGHUP; 1 when the records cannot be written.
int RunRateMode(const RateSettings& settings);

// One record without its line end: RatingRecordLine for --format line, and for json an
// object with "puzzle", "solutions", "rating" (1..4 or null), "rating_text" ("easy" ...
// or "unrated"), "steps" (null above 1), "stars" (1..5 or null) and, with --solve,
// "solution" (null unless unique).
// With a path (--explain), the line record is followed by the path's comment lines
// (PathLines, without the last line end) and the json object gets "path" and "profile".
std::string RateRecord(const Grid& givens, const PuzzleRating& rating, bool solve,
                       RecordFormat format, const SolvingPath* path = nullptr);

}  // namespace grid
