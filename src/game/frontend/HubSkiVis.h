#pragma once
// The hub's paint picker: a row of ten paint swatches under the displayed ski "/Ski". Swiping the
// row moves it; letting go snaps the nearest swatch under the ski, which paints the ski, stores the
// player's paint and deals the other nine to the computer racers. On the desktop a click on a
// swatch (a press that hardly moved) picks that swatch.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace fw {
class MeshRenderer;
class Transform;
}  // namespace fw

namespace frostwake {

class Hub;

class HubSkiVis : public fw::Component {
 public:
  static constexpr float kOffset = 2.5f;
  static constexpr float kSpeed = 1.0f;
  // Pixels a press may move and still count as a click on a swatch.
  static constexpr float kClickSlop = 8.0f;
  static constexpr const char* kSwatchTemplate = "Ski/Paint";
  static constexpr const char* kDisplayedSki = "/Ski";

  std::string mBodyMatNameStart;
  std::string mBodyMatNameEnd;
  fw::Transform* mBodyGroupTrans = nullptr;
  std::vector<fw::MeshRenderer*> mMeshRenderers;

  // The paint index a row released at x selects: the swatch nearest the ski, within the row.
  static int SnapIndex(float inGroupX);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetBodyGroupPos(int inIndex, bool inIsStart);
  // One swatch along the row (the keyboard's and the arrow buttons' way), kept within the row.
  void StepPaint(int inDelta);
  int currentIndex() const { return mIndex; }

  void OnBodySwipe(fw::Vector2 inDirection, float inDistance);
  void OnBodyUp(const fw::PointerEventData& inEvent);

 private:
  void OnOptions(bool inIsOn);

  Hub* mHub = nullptr;
  int mIndex = 0;
};

}  // namespace frostwake
