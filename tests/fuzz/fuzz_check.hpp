#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant stops the run with a message: libFuzzer then keeps the input as a
// crash, and the replay test fails on it.
#define FUZZ_CHECK(condition, message)                                                   \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: %s (%s)\n", __FILE__, __LINE__, message, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
