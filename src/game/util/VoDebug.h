#pragma once
// Debugging aids: a log writer that joins values on one line, and line drawings (locators, circles,
// arrows, trajectories) that go to the engine's debug-line list. After each multi-line drawing the
// drawing colour is white again. The Gui helpers are shortcuts into the engine's immediate-mode GUI
// (the context a tool made current); without one they draw nothing and no button is clicked.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/GuiContext.h"
#include "game/util/NumberText.h"

namespace fw {
class GameObject;
}

namespace frostwake {

class VoDebug {
 public:
  static inline float sDebugLineWidths = 1.0f;
  static constexpr const char* kSeparator = "  |  ";

  // Every value's default text joined with "  |  " on one log line. No values: an empty line.
  static void Log(const std::vector<std::string>& inObjects);
  template <class... T>
  static void Log(const T&... inObjects) {
    Log(std::vector<std::string>{Text(inObjects)...});
  }

  // The default text of a value: numbers in the general format, true/false as True/False.
  static std::string Text(std::string_view s) { return std::string(s); }
  static std::string Text(const char* s) { return s ? s : "null"; }
  static std::string Text(const std::string& s) { return s; }
  static std::string Text(bool b) { return b ? "True" : "False"; }
  static std::string Text(float f) { return FloatText(f); }
  static std::string Text(double d) { return GeneralNumberText(d, 15); }
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  static std::string Text(T v) {
    return std::to_string(v);
  }
  static std::string Text(const fw::Vector3& v);

  static void DrawLocator(const fw::Vector3& inPos, float inSize);
  static void DrawLocator(const fw::Vector3& inPos, float inSize, const fw::Color& inColor);
  static void DrawLocator(const fw::GameObject& inObject, float inSize, const fw::Color& inColor);
  static void DrawLocator(const fw::Vector3& inUp, const fw::Vector3& inRight, const fw::Vector3& inPos, float inSize,
                          const fw::Color& inColor);
  static void DrawCircle(const fw::Vector3& inPos, const fw::Vector3& inUp, const fw::Vector3& inRight, float inSize,
                         const fw::Color& inColor, int inCount);
  static void DrawTrajectory(const fw::Vector3& inPos, const fw::Vector3& inVel, float inTime,
                             const fw::Vector3& inGravity, const fw::Color& inColor, bool inIsDrawPoint,
                             float inPointTime, const fw::Color& inPointColor, float inPointSize);
  static void DrawArrow(const fw::Vector3& inStartPos, const fw::Vector3& inEndPos, const fw::Vector3& inUp,
                        float inHeadSize, const fw::Color& inColor, bool isFlatLined);
  static void DrawArrow(const fw::Vector3& inPos, const fw::Vector3& inDir, const fw::Vector3& inUp, float inHeadSize,
                        float inLength, const fw::Color& inColor, bool isFlatLined);

  // A box of that width and height showing inContent.
  static void GuiBox(float inWidth, float inHeight, std::string_view inContent);
  // A button of that size; true in the frame it is clicked.
  static bool GuiButton(float inWidth, float inHeight, std::string_view inContent);
  // A copy of the given layout options.
  static std::vector<fw::GuiLayoutOption> GuiOptionsArray(std::span<const fw::GuiLayoutOption> inOptions);
};

}  // namespace frostwake
