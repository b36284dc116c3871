#pragma once
// The desktop's clipboard (SDL). Needs the window's video system; without one it says so.
#include <string>

namespace fw {

class Clipboard {
 public:
  // False (and the reason in outError) when there is no clipboard in this run.
  static bool SetText(const std::string& inText, std::string* outError = nullptr);
  // Empty when there is none.
  static std::string GetText();
};

}  // namespace fw
