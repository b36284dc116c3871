#pragma once

namespace fw {

// Key codes as the engine has always numbered them (ASCII for printable keys).
enum KeyCode : int {
  kKeyNone = 0,
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyA = 97,
  kKeyD = 100,
  kKeyS = 115,
  kKeyW = 119,
  kKeyUpArrow = 273,
  kKeyDownArrow = 274,
  kKeyRightArrow = 275,
  kKeyLeftArrow = 276,
  kKeyF1 = 282,
  kKeyF2 = 283,
  kKeyF3 = 284,
  kKeyMouse0 = 323,
};

}  // namespace fw
