#pragma once
// A whole file as text (empty when it cannot be read), for tests that check what the game wrote.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string ReadFile(const std::filesystem::path& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
