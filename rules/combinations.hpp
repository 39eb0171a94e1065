#pragma once

#include "common/model.hpp"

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

namespace combinations_detail {

template <int Size, int Depth, typename BitsOf, typename Visit>
void ExtendWithinUnion(int count, int from, unsigned prefix, int limit, int* tuple, BitsOf& bitsOf,
                       Visit& visit) {
  for (int i = from; i <= count - (Size - Depth); ++i) {
    tuple[Depth] = i;
    const unsigned bits = prefix | bitsOf(i);
    if (MaskCount(static_cast<Mask>(bits)) > limit) continue;
    if constexpr (Depth == Size - 1) {
      visit(static_cast<const int*>(tuple), bits);
    } else {
      ExtendWithinUnion<Size, Depth + 1>(count, i + 1, bits, limit, tuple, bitsOf, visit);
    }
  }
}

template <int Size, typename BitsOf, typename Visit>
void ForEachTupleOfSize(int count, int limit, BitsOf& bitsOf, Visit& visit) {
  int tuple[kMaxTupleSize] = {};
  ExtendWithinUnion<Size, 0>(count, 0, 0u, limit, tuple, bitsOf, visit);
}

}  // namespace combinations_detail

// The tuples of ForEachCombination(count, size) whose every prefix, the whole tuple
// included, has a union of `bitsOf(item)` (9-bit sets) with at most `limit` bits; a prefix
// past the limit is not extended. `visit(tuple, union)` receives each tuple and its union.
// `bitsOf(i)` is read when position i is reached, so it may follow flags that `visit`
// clears, the same moments at which ForEachCombination asks about prefixes. Sizes 2..4
// take one loop per position, fixed at compile time, which costs less than the general
// walk's bookkeeping between tuples.
template <typename BitsOf, typename Visit>
void ForEachTupleWithinUnion(int count, int size, int limit, BitsOf&& bitsOf, Visit&& visit) {
  switch (size) {
    case 2:
      combinations_detail::ForEachTupleOfSize<2>(count, limit, bitsOf, visit);
      break;
    case 3:
      combinations_detail::ForEachTupleOfSize<3>(count, limit, bitsOf, visit);
      break;
    case 4:
      combinations_detail::ForEachTupleOfSize<4>(count, limit, bitsOf, visit);
      break;
    default: {  // other sizes through the general walk, with the same cuts
      unsigned prefix[kMaxTupleSize] = {};
      ForEachCombination(
          count, size,
          [&](const int* t, int length) {
            const unsigned before = length > 1 ? prefix[length - 2] : 0u;
            prefix[length - 1] = before | bitsOf(t[length - 1]);
            return MaskCount(static_cast<Mask>(prefix[length - 1])) <= limit;
          },
          [&](const int* t) {
            const unsigned before = size > 1 ? prefix[size - 2] : 0u;
            const unsigned bits = before | bitsOf(t[size - 1]);
            if (MaskCount(static_cast<Mask>(bits)) <= limit) visit(t, bits);
          });
      break;
    }
  }
}

}  // namespace grid
