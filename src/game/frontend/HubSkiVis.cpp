/*
 * Paints the displayed ski from a row of swatches that slides sideways until the chosen one sits
 * at world x 0. Awake builds the row and Start places it at the stored paint. Drags move it
 * freely; release, click and StepPaint all end in SetBodyGroupPos, the one place that changes
 * mIndex, stores the paint and recolours the ski. The first and last paint names are kept for the
 * analytics event sent on destruction.
 */
#include "game/frontend/HubSkiVis.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/core/VoButtonEvents.h"
#include "game/core/VoSound.h"
#include "game/frontend/Hub.h"
#include "game/frontend/VoButtonSwipe.h"
#include "game/fx/SkiMaterials.h"
#include "game/services/AnalyticsEvent.h"

namespace frostwake {
using namespace fw;

// A row at x = -4.0 gives k = -1 with 1.5 left over, more than half of 2.5, so k becomes -2 and
// swatch 2 is picked; at -3.0 only 0.5 is left and it stays swatch 1. The clamp holds a row
// dragged past its last swatch to that swatch.
int HubSkiVis::SnapIndex(float inGroupX) {
  // Dragged right past the first swatch there is nothing further left to pick: the first it is.
  const float x = std::min(inGroupX, 0.0f);
  int k = static_cast<int>(x / kOffset);
  if (std::fabs(std::fmod(x, kOffset)) > kOffset * 0.5f) k -= 1;
  k = Mathf::Clamp(k, -(SkiMaterials::kCount - 1), 0);
  return -k;
}

void HubSkiVis::Awake() {
  mHub = GetComponent<Hub>();
  if (GameObject* ski = GameObject::Find(kDisplayedSki))
    mMeshRenderers = ski->GetComponentsInChildren<MeshRenderer>(true);
  else
    LogError(std::string("HubSkiVis: no displayed ski ") + kDisplayedSki);

  if (GameObject* body = Hub::FindWidget(*this, "BodyButton")) {
    if (auto* swipe = body->GetComponent<VoButtonSwipe>()) swipe->HandleSwipe.Add(this, &HubSkiVis::OnBodySwipe);
    if (auto* events = body->GetComponent<VoButtonEvents>()) events->HandlePointerUp.Add(this, &HubSkiVis::OnBodyUp);
  }

  GameObject* group = GameObject::Create("BodyGroup");
  mBodyGroupTrans = &group->transform();
  mBodyGroupTrans->SetPosition(Vector3(0.0f, -3.5f, 9.0f));
  if (Template* swatch = Resources::Load(kSwatchTemplate)) {
    for (int i = 0; i < SkiMaterials::kCount; ++i) {
      GameObject* g = Resources::Instantiate(swatch, group);
      g->transform().SetLocalPosition(Vector3::zero());
      g->transform().SetLocalRotation(Quaternion::identity());
      // Swatch i lies i * 2.5 to the right of the group's origin, the spacing SnapIndex and
      // SetBodyGroupPos count on.
      g->transform().Translate(Vector3(i * kOffset, 0.0f, 0.0f), Space::kSelf);
      if (Material* paint = SkiMaterials::GetBodyMat(i))
        for (MeshRenderer* renderer : g->GetComponentsInChildren<MeshRenderer>(true))
          renderer->SetSharedMaterial(paint);
    }
  } else {
    LogError(std::string("HubSkiVis: no swatch template ") + kSwatchTemplate);
  }
  if (mHub) mHub->HandleOptions.Add(this, &HubSkiVis::OnOptions);
}

void HubSkiVis::Start() { SetBodyGroupPos(SkiMaterials::GetRacerBodyMatIndex(0), true); }

void HubSkiVis::SetBodyGroupPos(int inIndex, bool inIsStart) {
  mIndex = Mathf::Clamp(inIndex, 0, SkiMaterials::kCount - 1);
  if (VoSound::sInstance) VoSound::sInstance->Play("Paint");
  if (mBodyGroupTrans) {
    Vector3 p = mBodyGroupTrans->position();
    // Index 3 puts the group at x = -7.5, which brings the swatch at local 7.5 to x 0.
    p.x = mIndex * -kOffset;
    mBodyGroupTrans->SetPosition(p);
  }
  const std::string name = SkiMaterials::kBodyMatNames[static_cast<size_t>(mIndex)];
  SkiMaterials::SetRacerBodyMat(0, name);
  if (inIsStart) mBodyMatNameStart = name;
  mBodyMatNameEnd = name;
  if (mHub) mHub->FirePaintSet(name);
  Material* paint = SkiMaterials::GetBodyMat(mIndex);
  for (MeshRenderer* renderer : mMeshRenderers) renderer->SetSharedMaterial(paint);
  SkiMaterials::SetRandomRacerMats();
}

void HubSkiVis::StepPaint(int inDelta) {
  const int index = Mathf::Clamp(mIndex + inDelta, 0, SkiMaterials::kCount - 1);
  // At either end the clamp gives back the current index, and skipping it avoids replaying the
  // sound and dealing the racers' paints again.
  if (index != mIndex) SetBodyGroupPos(index, false);
}

void HubSkiVis::OnBodySwipe(Vector2 inDirection, float inDistance) {
  if (inDirection.x == 0.0f || !mBodyGroupTrans) return;
  mBodyGroupTrans->Translate(Vector3(inDirection.x * inDistance, 0.0f, 0.0f), Space::kSelf);
}

void HubSkiVis::OnBodyUp(const PointerEventData& inEvent) {
  if (!mBodyGroupTrans) return;
  // A mouse player clicks the disc they want rather than dragging it under the ski.
  const Vector2 moved = inEvent.position - inEvent.pressPosition;
  GameObject* body = Hub::FindWidget(*this, "BodyButton");
  const VoButtonSwipe* swipe = body ? body->GetComponent<VoButtonSwipe>() : nullptr;
  if (!Application::isMobilePlatform() && swipe && moved.magnitude() <= kClickSlop) {
    // With the group at -5.0, a click at x 2.6 is 7.6 along the row, 3.04 swatches, and picks
    // swatch 3. A click beyond the row falls through to the snap below.
    const float along = swipe->WorldPoint(inEvent).x - mBodyGroupTrans->position().x;
    const int index = static_cast<int>(std::lround(along / kOffset));
    if (index >= 0 && index < SkiMaterials::kCount) {
      SetBodyGroupPos(index, false);
      return;
    }
  }
  SetBodyGroupPos(SnapIndex(mBodyGroupTrans->position().x), false);
}

void HubSkiVis::OnOptions(bool inIsOn) {
  if (mBodyGroupTrans) mBodyGroupTrans->gameObject()->SetActive(!inIsOn);
}

void HubSkiVis::OnDestroy() {
  // Trying other paints and ending on the first one again sends nothing.
  if (mBodyMatNameEnd != mBodyMatNameStart) SendAnalyticsEvent("PaintChanged", {{"Color", mBodyMatNameEnd}});
}

}  // namespace frostwake
