#pragma once

namespace fw {

// Key codes as the engine has always numbered them (ASCII for printable keys, lower-case letters).
enum KeyCode : int {
  kKeyNone = 0,
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyAlpha0 = 48,  // digits run 48..57
  kKeyAlpha9 = 57,
  kKeyA = 97,  // letters run 97..122
  kKeyD = 100,
  kKeyS = 115,
  kKeyW = 119,
  kKeyZ = 122,
  kKeyDelete = 127,
  kKeyKeypadEnter = 271,
  kKeyUpArrow = 273,
  kKeyDownArrow = 274,
  kKeyRightArrow = 275,
  kKeyLeftArrow = 276,
  kKeyInsert = 277,
  kKeyHome = 278,
  kKeyEnd = 279,
  kKeyPageUp = 280,
  kKeyPageDown = 281,
  kKeyF1 = 282,
  kKeyF2 = 283,
  kKeyF3 = 284,
  kKeyF4 = 285,
  kKeyF5 = 286,
  kKeyF6 = 287,
  kKeyF7 = 288,
  kKeyF8 = 289,
  kKeyF9 = 290,
  kKeyF10 = 291,
  kKeyF11 = 292,
  kKeyF12 = 293,
  kKeyRightShift = 303,
  kKeyLeftShift = 304,
  kKeyRightControl = 305,
  kKeyLeftControl = 306,
  kKeyRightAlt = 307,
  kKeyLeftAlt = 308,
  kKeyMouse0 = 323,
};

}  // namespace fw
