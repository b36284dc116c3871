#pragma once
// The game controllers as SDL's game controller API sees them (the window starts that part of SDL),
// read as plain snapshots. Tests script the list instead.
#include <optional>
#include <vector>

namespace fw {

struct GameControllerSnapshot {
  int id = -1;  // stable while the controller stays plugged in
  bool attached = false;
  // Sticks -1..1 with Y down positive, as SDL reports them; triggers 0..1.
  float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
  float leftTrigger = 0, rightTrigger = 0;
  bool a = false, b = false, x = false, y = false;
  bool leftShoulder = false, rightShoulder = false;
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
  bool start = false;
};

class GameControllers {
 public:
  // Every controller known now, in the order they came; opens any newly plugged in.
  static std::vector<GameControllerSnapshot> Poll();
  // The controller that was used last (a button or a stick moved), or -1.
  static int activeId();
  // Tests: this list in place of SDL's (nullopt gives SDL back).
  static void SetScripted(std::optional<std::vector<GameControllerSnapshot>> inControllers, int inActiveId = -1);
};

}  // namespace fw
