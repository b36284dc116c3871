/*
 * Builds the free race menu as a tree of named objects and ends by attaching the FreeRace
 * component that runs it. The builder settles places, sizes and colours, while the rows, the
 * counts, the kind button and the track's name are left without text. One list of tracks, gathered
 * once, feeds both the preview pictures and the component, so the two agree on which tracks exist.
 */
#include "content/screens/FreeRaceScreen.h"

#include <string>

#include "content/screens/ScreenKit.h"
#include "content/screens/TrackPreviews.h"
#include "content/tracks/PlayerTracks.h"
#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/RaceSchedule.h"

namespace frostwake::screens {
using namespace fw;

namespace {

// Rows are placed 80 apart, so this height leaves a gap of 4 between neighbours.
constexpr float kRowHeight = 76.0f;
constexpr float kButtonHeight = 84.0f;

// A group has no picture of its own. It is stretched over its parent, so children anchored at
// {0.5, 0.5} still measure from the middle of the whole area.
GameObject* AddGroup(GameObject& inParent, const char* inName) {
  GameObject* group = GameObject::Create(inName, &inParent);
  group->AddComponent<RectTransform>()->Stretch();
  return group;
}

Text* AddValue(GameObject& inParent, const char* inName, Vector2 inPosition, Vector2 inSize, int inFontSize) {
  Text* t =
      ui::AddText(inParent, inName, {0.5f, 0.5f}, inSize, inPosition, inFontSize, true, TextAnchor::kMiddleCenter);
  // Keeps a value on one line even where it is wider than its box.
  t->wrap = false;
  return t;
}

// Minus, the value, plus, centred at inX.
void AddStepper(GameObject& inRow, float inX, float inY) {
  // The offset of 110 just clears the value: half a button (44) and half the value box (65) make
  // 109, leaving 1 between them. Widening either one means moving the buttons out too.
  ui::AddButton(inRow, "DownButton", {0.5f, 0.5f}, {88, kButtonHeight}, {inX - 110, inY}, ui::kQuietColor, "-", 44);
  AddValue(inRow, "Value", {inX, inY}, {130, kButtonHeight}, 32);
  ui::AddButton(inRow, "UpButton", {0.5f, 0.5f}, {88, kButtonHeight}, {inX + 110, inY}, ui::kQuietColor, "+", 44);
}

}  // namespace

// The player's tracks are asked for anew on each call, so two calls may differ; a caller with two
// users of the list should share one result.
std::vector<FreeRace::Track> FreeRaceTracks() {
  std::vector<FreeRace::Track> tracks;
  for (const auto& track : RaceSchedule::kTracks) tracks.push_back({track.mScene, track.mPresentationName});
  for (const PlayerTrack& track : PlayerTracks::All()) tracks.push_back({track.scene, track.title});
  return tracks;
}

GameObject* BuildFreeRaceScene() {
  GameObject* root = GameObject::Create("FreeRace");
  AddBackdropCamera(*root);
  GameObject* safe = ui::AddCanvas(*root, 0);
  AddHeadline(*safe, "Title", {0.5f, 0.5f}, {560, 80}, {-330, 300}, 60, ui::kHighlightColor, TextAnchor::kMiddleLeft,
              "Free race");

  // The tracks down the left, a page of rows at a time.
  GameObject* list = AddGroup(*safe, "List");
  // Row 0 is centred at 220 and row 4 at -100, its lower edge at -138. The arrows' upper edge is
  // at -142, so a sixth row would land on them.
  for (int row = 0; row < FreeRace::kRows; ++row) {
    const std::string name = "Row" + std::to_string(row);
    ui::AddButton(*list, name.c_str(), {0.5f, 0.5f}, {300, kRowHeight}, {-460, 220.0f - 80.0f * row}, ui::kChoiceColor,
                  "", 30);
  }
  ui::AddButton(*list, "UpButton", {0.5f, 0.5f}, {100, kRowHeight}, {-560, -180}, ui::kQuietColor, "<", 40);
  ui::AddButton(*list, "DownButton", {0.5f, 0.5f}, {100, kRowHeight}, {-450, -180}, ui::kQuietColor, ">", 40);
  AddValue(*list, "Count", {-330, -180}, {130, 40}, 24)->color = ui::kSubtleTextColor;

  // The race's kind, laps and level in the middle.
  GameObject* kind = AddGroup(*safe, "Kind");
  ui::AddButton(*kind, "KindButton", {0.5f, 0.5f}, {300, kButtonHeight}, {-100, 150}, ui::kChoiceColor, "", 34);
  GameObject* laps = AddGroup(*safe, "Laps");
  AddStepper(*laps, -100, 30);
  GameObject* level = AddGroup(*safe, "Level");
  AddValue(*level, "Label", {-100, -50}, {300, 40}, 24)->color = ui::kSubtleTextColor;
  level->FindChild("Label")->GetComponent<Text>()->text = "Computer racers";
  AddStepper(*level, -100, -105);

  // The chosen track on the right, under its name.
  AddHeadline(*safe, "TrackName", {0.5f, 0.5f}, {510, 64}, {330, 290}, 46, ui::kTextColor, TextAnchor::kMiddleCenter);
  GameObject* frame = GameObject::Create("TrackFrame", safe);
  // Same middle as the previews added below; their 480 by 320 leaves a border of 15 at the sides
  // and 10 above and below.
  ui::AddRect(*frame, {0.5f, 0.5f}, {510, 340}, {330, 90});
  Image* frameImage = frame->AddComponent<Image>();
  frameImage->color = ui::kPanelColor;
  ui::AddPanelFrame(*frame);
  frameImage->raycastTarget = false;

  ui::AddButton(*safe, "HubButton", {0.0f, 0.0f}, {220, 88}, {40, 36}, ui::kQuietColor, "Hub", 36);
  GameObject* race =
      ui::AddButton(*safe, "RaceButton", {1.0f, 0.0f}, {300, 96}, {-40, 36}, ui::kActionColor, "Race!", 42);
  ui::SetMainButton(*race, 10);

  const std::vector<FreeRace::Track> tracks = FreeRaceTracks();
  std::vector<std::string> scenes;
  for (const FreeRace::Track& t : tracks) scenes.push_back(t.scene);
  AddTrackPreviews(*root, scenes, {480, 320}, {330, 90});

  // Added once the whole tree stands, so the objects it works with exist by then.
  root->AddComponent<FreeRace>()->SetTracks(tracks);
  return root;
}

}  // namespace frostwake::screens
