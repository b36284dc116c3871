#pragma once
// The keys the player chose for steering and pausing, kept as plain entries in the settings store. The
// arrows always steer as well (they also move through the menus) and Escape always pauses, so a player
// who binds a key they cannot find again still has a way to ride and a way out.
#include <string>

namespace frostwake {

class KeyBindings {
 public:
  enum class Action { kSteerLeft, kSteerRight, kPause };
  static constexpr Action kActions[] = {Action::kSteerLeft, Action::kSteerRight, Action::kPause};

  static constexpr const char* kSteerLeftKey = "KeySteerLeft";
  static constexpr const char* kSteerRightKey = "KeySteerRight";
  static constexpr const char* kPauseKey = "KeyPause";

  // The stored key, or the default (A, D, Escape) when none or one that cannot be bound is stored.
  static int Key(Action inAction);
  static int DefaultKey(Action inAction);
  // Binds the key and stores it; an empty answer on success, otherwise why not ("D already steers
  // right"), and nothing changes.
  static std::string Bind(Action inAction, int inKeyCode);
  // Whether a key may be bound at all: not the menus' own keys nor the window's (arrows, Return, Tab,
  // F3 the debug overlay, F11 fullscreen, F12 screenshot).
  static bool IsBindable(int inKeyCode);
  // "A", "Escape", "Space", "F5", "Left Shift"; "?" for a key without a name.
  static std::string KeyName(int inKeyCode);
  // "steers left", "steers right", "pauses"
  static const char* Doing(Action inAction);
  // The stored steering keys take effect in the input.
  static void Apply();
};

}  // namespace frostwake
