#pragma once
// Whole numbers read from text the user or a file gave: the whole text must be the number, in range.
#include <cerrno>
#include <cstdlib>
#include <string>

namespace frostwake {

// False, leaving outValue alone, when the text is empty, has anything after the number, or lies outside
// [inMin, inMax].
inline bool ParseLong(const std::string& inText, long inMin, long inMax, long& outValue) {
  if (inText.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(inText.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < inMin || v > inMax) return false;
  outValue = v;
  return true;
}

}  // namespace frostwake
