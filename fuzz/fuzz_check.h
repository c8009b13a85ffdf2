#pragma once

#include <cstdio>
#include <cstdlib>

namespace tavrin::fuzz {

// A broken promise of the code under test. Aborting makes libFuzzer keep the
// input as a crash artifact, which is then replayed by running the target on it.
[[noreturn]] inline void broken(const char* file, int line, const char* condition, const char* promise)
{
    std::fprintf(stderr, "%s:%d: broken promise: %s\n  (%s is false)\n", file, line, promise, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace tavrin::fuzz

#define FUZZ_REQUIRE(condition, promise)                                                                     \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::tavrin::fuzz::broken(__FILE__, __LINE__, #condition, promise);                                 \
    } while (false)
