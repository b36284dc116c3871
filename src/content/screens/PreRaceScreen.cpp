/*
 * Lays out the screen shown before a race: four headlines on the left, a framed track picture on
 * the right and two buttons along the bottom. The headlines are created blank, and the three
 * components attached at the end bring the screen to life.
 */
#include "content/screens/PreRaceScreen.h"

#include "content/screens/ScreenKit.h"
#include "content/screens/TrackPreviews.h"
#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/race/PreRace.h"
#include "game/race/PreRaceButtons.h"
#include "game/race/PreRaceInfo.h"

namespace frostwake::screens {
using namespace fw;

GameObject* BuildPreRaceScene() {
  GameObject* root = GameObject::Create("PreRace");
  AddBackdropCamera(*root);
  GameObject* safe = ui::AddCanvas(*root, 0);

  // The race on the left, its track on the right.
  AddHeadline(*safe, "RaceCount", {0.5f, 0.5f}, {540, 90}, {-320, 170}, 68, ui::kHighlightColor,
              TextAnchor::kMiddleLeft);
  AddHeadline(*safe, "TrackName", {0.5f, 0.5f}, {540, 80}, {-320, 85}, 54, ui::kTextColor, TextAnchor::kMiddleLeft);
  AddHeadline(*safe, "RaceType", {0.5f, 0.5f}, {540, 60}, {-320, 0}, 40, ui::kSubtleTextColor, TextAnchor::kMiddleLeft);
  AddHeadline(*safe, "LapCount", {0.5f, 0.5f}, {540, 60}, {-320, -60}, 40, ui::kSubtleTextColor,
              TextAnchor::kMiddleLeft);
  GameObject* frame = GameObject::Create("TrackFrame", safe);
  // Shares its middle, {270, 45}, with the default track previews. Those are 585 by 390, so the
  // frame shows 22.5 at the sides and 10 above and below; move or resize one and the other must
  // follow.
  ui::AddRect(*frame, {0.5f, 0.5f}, {630, 410}, {270, 45});
  Image* frameImage = frame->AddComponent<Image>();
  frameImage->color = ui::kPanelColor;
  ui::AddPanelFrame(*frame);
  frameImage->raycastTarget = false;

  ui::AddButton(*safe, "HubButton", {0.0f, 0.0f}, {220, 88}, {40, 36}, ui::kQuietColor, "Hub", 36);
  GameObject* next =
      ui::AddButton(*safe, "NextButton", {1.0f, 0.0f}, {300, 96}, {-40, 36}, ui::kActionColor, "Race!", 42);
  ui::SetMainButton(*next, 10);

  AddTrackPreviews(*root);

  // These come after the tree, so the named objects are there before any of the three exists.
  root->AddComponent<PreRace>();
  root->AddComponent<PreRaceInfo>();
  root->AddComponent<PreRaceButtons>();
  return root;
}

}  // namespace frostwake::screens
