// The texts of a solving path (declared in solving_path.hpp): changes, units, and what a
// finding rests on.
#include <string>
#include <vector>

#include "rules/solving_path.hpp"

namespace grid {

namespace {

bool IsSinglesStep(PassRule rule) {
  return rule == PassRule::kSingles || rule == PassRule::kHiddenSingles ||
         rule == PassRule::kNakedSingles;
}

// Texts are built by appending: "r" + std::to_string(...) trips a false alarm of g++ 12 at
// -O3.
std::string CellAt(int r, int c) {
  // Rows and columns count from 0 in the code and from 1 in the text: (0, 8) becomes "r1c9".
  std::string text = "r";
  text += std::to_string(r + 1);
  text += 'c';
  text += std::to_string(c + 1);
  return text;
}

std::string Named(const char* word, int index) {
  std::string text = word;
  text += std::to_string(index + 1);
  return text;
}

// Leans on the order of PassRule: the fish kXWing and kSwordfish lie between the pairs and the
// quads and have to be taken out, while kJellyfish already falls past the end of the range. A rule
// inserted between these bounds would count as a subset.
bool IsSubset(PassRule rule) {
  return rule >= PassRule::kHiddenPair && rule <= PassRule::kNakedQuad &&
         rule != PassRule::kXWing && rule != PassRule::kSwordfish;
}
bool IsWing(PassRule rule) {
  return rule == PassRule::kXYWing || rule == PassRule::kXYZWing;
}

// "box 4"; "columns 3,8" for several of one kind; texts joined by commas otherwise.
std::string UnitsText(const std::vector<UnitRef>& units) {
  // A lone unit goes through UnitText so that it reads "box 4" and not "boxes 4".
  if (units.size() == 1) return UnitText(units[0]);
  bool oneKind = true;
  for (const UnitRef& unit : units) oneKind = oneKind && unit.kind == units[0].kind;
  std::string text;
  // An empty list leaves oneKind true, so the second test is what keeps units[0] from being read;
  // the text then stays empty.
  if (oneKind && !units.empty()) {
    const UnitKind kind = units[0].kind;
    text = kind == UnitKind::kColumn ? "columns " : kind == UnitKind::kRow ? "rows " : "boxes ";
    for (size_t i = 0; i < units.size(); ++i) {
      if (i > 0) text += ',';
      text += std::to_string(units[i].index + 1);
    }
    return text;
  }
  for (size_t i = 0; i < units.size(); ++i) {
    if (i > 0) text += ',';
    text += UnitText(units[i]);
  }
  return text;
}

// Starts at entry `from`, which lets a wing print its pincers without the pivot at entry 0. When
// nothing is left the result is empty.
std::string CellsText(const std::vector<int8_t>& cells, size_t from = 0) {
  std::string text;
  for (size_t i = from; i < cells.size(); ++i) {
    if (i > from) text += ',';
    text += CellText(cells[i]);
  }
  return text;
}

}  // namespace

std::string CellText(int index) {
  return CellAt(index / 9, index % 9);
}

std::string DigitsText(Mask digits) {
  std::string text;
  for (int d = 1; d <= 9; ++d) {
    if ((digits & DigitBit(d)) == 0) continue;
    if (!text.empty()) text += ',';
    text += static_cast<char>('0' + d);
  }
  return text;
}

std::string RestsOnText(const PathFinding& f) {
  std::string text = DigitsText(f.digits);
  // Drops the leading word along with an empty part, so the calls below can pass lists that a rule
  // left unfilled.
  const auto add = [&text](const char* word, const std::string& what) {
    if (what.empty()) return;
    if (!text.empty()) text += ' ';
    text += word;
    text += what;
  };
  if (f.unit.kind != UnitKind::kNone || IsSinglesStep(f.rule)) {
    // A single (or clearings of no pattern): its unit or cell alone, without the digit.
    text.clear();
    add(f.unit.kind == UnitKind::kCell ? "at " : "in ", UnitText(f.unit));
    return text;
  }
  // For digit 5 with base columns 3 and 8 and cover rows 2 and 6 the text grows from "5" to "5 in
  // columns 3,8" and then to "5 in columns 3,8 / rows 2,6".
  add("in ", UnitsText(f.base));
  if (!f.cover.empty()) add("/ ", UnitsText(f.cover));
  if (IsWing(f.rule) && !f.cells.empty()) {
    add("pivot ", CellText(f.cells[0]));
    add("pincers ", CellsText(f.cells, 1));
  } else if (IsSubset(f.rule)) {
    add("at ", CellsText(f.cells));
  } else if (f.rule == PassRule::kColouring) {
    add("on ", CellsText(f.cells));
  } else {
    add("from ", CellsText(f.cells));
  }
  add("fins ", CellsText(f.fins));
  return text;
}

std::string ChangeText(const PathChange& change) {
  std::string text = CellAt(change.row, change.column);
  // A placed 7 in row 2, column 4 reads "r3c5=7", a cleared one "r3c5<>7".
  text += change.placed ? "=" : "<>";
  text += std::to_string(change.digit);
  return text;
}

std::string UnitText(const UnitRef& unit) {
  switch (unit.kind) {
    case UnitKind::kCell:
      return CellAt(unit.index / 9, unit.index % 9);
    case UnitKind::kColumn:
      return Named("column ", unit.index);
    case UnitKind::kRow:
      return Named("row ", unit.index);
    case UnitKind::kBox:
      return Named("box ", unit.index);
    // The plural kinds stand for all the units a step searched, so their index is not printed.
    case UnitKind::kColumns:
      return "columns";
    case UnitKind::kRows:
      return "rows";
    case UnitKind::kBoxes:
      return "boxes";
    case UnitKind::kColumnsAndBoxes:
      return "columns and boxes";
    case UnitKind::kRowsAndBoxes:
      return "rows and boxes";
    case UnitKind::kNone:
      break;
  }
  return "";
}

}  // namespace grid
