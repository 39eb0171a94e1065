#pragma once

namespace grid {

inline constexpr int kMaxTupleSize = 9;

// Every strictly increasing tuple of `size` indexes drawn from 0..count-1, in lexicographic
// order (0,1,2 then 0,1,3 ...). Callers map the indexes through their own ordered item list,
// so the tuples of items come out in the order the rules try them.
//
// `keepPrefix(tuple, length)` is asked about each proper prefix (length 1..size-1) when it
// is formed; returning false skips every tuple that begins with it. `visit(tuple)` receives
// each complete tuple. Both see the same `const int*` array, valid for the call only.
template <typename KeepPrefix, typename Visit>
void ForEachCombination(int count, int size, KeepPrefix&& keepPrefix, Visit&& visit) {
  if (size < 1 || size > kMaxTupleSize || size > count) return;
  int tuple[kMaxTupleSize] = {};
  int depth = 0;
  while (depth >= 0) {
    if (tuple[depth] > count - (size - depth)) {
      // This position has run out: move the one before it on.
      --depth;
      if (depth >= 0) ++tuple[depth];
      continue;
    }
    if (depth == size - 1) {
      visit(static_cast<const int*>(tuple));
      ++tuple[depth];
    } else if (!keepPrefix(static_cast<const int*>(tuple), depth + 1)) {
      ++tuple[depth];
    } else {
      tuple[depth + 1] = tuple[depth] + 1;
      ++depth;
    }
  }
}

template <typename Visit>
void ForEachCombination(int count, int size, Visit&& visit) {
  ForEachCombination(
      count, size, [](const int*, int) { return true; }, visit);
}

}  // namespace grid
