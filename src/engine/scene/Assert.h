#pragma once
// FW_ASSERT(condition, message): stops the program at a programmer error in the engine (a body added to
// the physics twice, one removed that never joined). Active in debug builds and in sanitizer builds
// (FROSTWAKE_ASSERTS, set by CMake), compiled out of release builds, where the engine carries on.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(FROSTWAKE_ASSERTS)
#define FW_ASSERTS_ENABLED 1
#define FW_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::fw::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define FW_ASSERTS_ENABLED 0
#define FW_ASSERT(condition, message) static_cast<void>(0)
#endif

namespace fw::detail {

[[noreturn]] inline void AssertFailed(const char* inCondition, const char* inMessage, const char* inFile, int inLine) {
  std::fprintf(stderr, "FW_ASSERT failed: %s (%s) at %s:%d\n", inMessage, inCondition, inFile, inLine);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fw::detail
