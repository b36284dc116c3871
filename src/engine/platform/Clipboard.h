#pragma once
// The desktop's clipboard (SDL). Needs a window open on the display; without one it says so.
#include <string>

namespace fw {

class Clipboard {
 public:
  // False (and the reason in outError) when there is no clipboard in this run.
  static bool SetText(const std::string& inText, std::string* outError = nullptr);
  // Empty when there is none.
  static std::string GetText();

  // Held by an open window for as long as it is open. SDL's video stays up for the whole process once
  // a window has started it, so that alone does not say whether this run has a display.
  class WindowHold {
   public:
    WindowHold() { ++sWindows; }
    ~WindowHold() { --sWindows; }
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;
  };

 private:
  static inline int sWindows = 0;  // open windows: the display's, whatever engine context is in use
};

}  // namespace fw
