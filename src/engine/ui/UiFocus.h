#pragma once
// The keyboard and gamepad focus of every screen. It sits on one Button of the topmost canvas that has
// any buttons that are active, shown and interactable (highest sorting order; of equals, the later
// enabled). Tab and Shift+Tab step through them in hierarchy order, the arrows to the nearest one in
// that direction. The focus starts, and starts again when its button goes or another canvas takes
// over, on the button of the highest focusPriority. Its highlight shows once a navigation key is
// used and hides when the mouse moves or a finger lands. The UI system presses the focused button.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace fw {

class Button;
class GameObject;

class UiFocus {
 public:
  // The focused button's object; null when no canvas has a button to focus.
  static GameObject* focused();
  static Button* focusedButton();
  static bool highlightShown();
  // Shows the highlight now, as a navigation key would (a panel just opened says where Return lands);
  // the mouse moving or a finger landing hides it again.
  static void ShowHighlight();
  // Reads this frame's keys and pointer and moves the focus.
  static void Update();
  // The highlight frame around the focused button, when it shows.
  static void AddHighlight(std::vector<UiQuad>& quads);
  // Forgets the focus (a new UI system, tests).
  static void Reset();
  // The buttons the focus may sit on now, in hierarchy order.
  static std::vector<Button*> Focusable();
  // Whether a button may take the focus.
  static bool IsFocusable(const Button& button);

  static constexpr Color kHighlightColor{1.0f, 0.93f, 0.35f, 1.0f};
  static constexpr float kHighlightGap = 4.0f;    // pixels between the button and the frame
  static constexpr float kHighlightWidth = 4.0f;  // the frame's thickness
};

}  // namespace fw
