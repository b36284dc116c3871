/*
 * Maps each action to a key code held in the settings store, and guards what may be put there.
 * Lookups go through Key, which reads the store afresh, so no copy is kept here. Bind runs its
 * checks before it writes, then calls Apply, the step that hands the steering keys to the input; a
 * stored key has no effect there until Apply has run.
 */
#include "game/core/KeyBindings.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Prefs.h"

namespace frostwake {
using namespace fw;

namespace {

// Left steering leaves the switch and shares the final return, so every path yields a name. A new
// action needs its own case here, in DefaultKey and in Doing, or it would silently use left
// steering's entry.
const char* StoreKey(KeyBindings::Action inAction) {
  switch (inAction) {
    case KeyBindings::Action::kSteerRight:
      return KeyBindings::kSteerRightKey;
    case KeyBindings::Action::kPause:
      return KeyBindings::kPauseKey;
    case KeyBindings::Action::kSteerLeft:
      break;
  }
  return KeyBindings::kSteerLeftKey;
}

}  // namespace

// Key falls back on these without checking them, so each default must itself pass IsBindable.
int KeyBindings::DefaultKey(Action inAction) {
  switch (inAction) {
    case Action::kSteerRight:
      return kKeyD;
    case Action::kPause:
      return kKeyEscape;
    case Action::kSteerLeft:
      break;
  }
  return kKeyA;
}

bool KeyBindings::IsBindable(int inKeyCode) {
  switch (inKeyCode) {
    case kKeyNone:
    case kKeyUpArrow:
    case kKeyDownArrow:
    case kKeyLeftArrow:
    case kKeyRightArrow:
    case kKeyReturn:
    case kKeyKeypadEnter:
    case kKeyTab:
    case kKeyF3:
    case kKeyF11:
    case kKeyF12:
      return false;
    default:
      // A key without a name is refused too, because the player could not be shown what was bound.
      return KeyName(inKeyCode) != "?";
  }
}

// Checks the stored value again, since the store may hold a code that Bind would refuse: F12
// stored for pausing is read as Escape. The entry itself is left as it is.
int KeyBindings::Key(Action inAction) {
  const int stored = Prefs::GetInt(StoreKey(inAction), DefaultKey(inAction));
  return IsBindable(stored) ? stored : DefaultKey(inAction);
}

const char* KeyBindings::Doing(Action inAction) {
  switch (inAction) {
    case Action::kSteerRight:
      return "steers right";
    case Action::kPause:
      return "pauses";
    case Action::kSteerLeft:
      break;
  }
  return "steers left";
}

// Nothing is written until all the checks have passed, so a refusal leaves the old binding in
// force.
std::string KeyBindings::Bind(Action inAction, int inKeyCode) {
  if (!IsBindable(inKeyCode)) {
    // A key newly refused by IsBindable needs its own reason here, or the last line reports it as
    // a menu key.
    if (inKeyCode == kKeyLeftArrow || inKeyCode == kKeyRightArrow) return KeyName(inKeyCode) + " always steers";
    if (inKeyCode == kKeyF12) return "F12 takes screenshots";
    if (inKeyCode == kKeyF11) return "F11 switches fullscreen";
    if (inKeyCode == kKeyF3) return "F3 shows the debug overlay";
    return KeyName(inKeyCode) + " moves through the menus";
  }
  // Escape always pauses, so it cannot steer either.
  if (inKeyCode == kKeyEscape && inAction != Action::kPause) return "Escape always pauses";
  // Compares with the keys in effect, defaults included: with nothing stored, binding D to pause
  // answers "D already steers right". The action's own key is skipped, so binding it again
  // succeeds.
  for (Action other : kActions)
    if (other != inAction && Key(other) == inKeyCode) return KeyName(inKeyCode) + " already " + Doing(other);
  Prefs::SetInt(StoreKey(inAction), inKeyCode);
  Apply();
  return {};
}

std::string KeyBindings::KeyName(int inKeyCode) {
  // Letter codes are the lowercase characters, shown as capitals: 'd' becomes "D". Function keys
  // are numbered by their distance from F1, so the code four above it is "F5".
  if (inKeyCode >= 'a' && inKeyCode <= 'z') return std::string(1, static_cast<char>(inKeyCode - 'a' + 'A'));
  if (inKeyCode >= kKeyF1 && inKeyCode <= kKeyF12) return "F" + std::to_string(inKeyCode - kKeyF1 + 1);
  switch (inKeyCode) {
    case kKeyBackspace:
      return "Backspace";
    case kKeyTab:
      return "Tab";
    case kKeyReturn:
      return "Return";
    case kKeyEscape:
      return "Escape";
    case kKeySpace:
      return "Space";
    case kKeyDelete:
      return "Delete";
    case kKeyKeypadEnter:
      return "Enter";
    case kKeyUpArrow:
      return "Up arrow";
    case kKeyDownArrow:
      return "Down arrow";
    case kKeyRightArrow:
      return "Right arrow";
    case kKeyLeftArrow:
      return "Left arrow";
    case kKeyInsert:
      return "Insert";
    case kKeyHome:
      return "Home";
    case kKeyEnd:
      return "End";
    case kKeyPageUp:
      return "Page Up";
    case kKeyPageDown:
      return "Page Down";
    case kKeyRightShift:
      return "Right Shift";
    case kKeyLeftShift:
      return "Left Shift";
    case kKeyRightControl:
      return "Right Ctrl";
    case kKeyLeftControl:
      return "Left Ctrl";
    case kKeyRightAlt:
      return "Right Alt";
    case kKeyLeftAlt:
      return "Left Alt";
    default:
      break;
  }
  // The other printable keys name themselves: digits and punctuation.
  if (inKeyCode > kKeySpace && inKeyCode < kKeyDelete) return std::string(1, static_cast<char>(inKeyCode));
  // IsBindable compares with this exact text, so the two must change together.
  return "?";
}

void KeyBindings::Apply() { Input::SetSteerKeys(Key(Action::kSteerLeft), Key(Action::kSteerRight)); }

}  // namespace frostwake
