#include "content/hub/HubScene.h"

#include <string>
#include <vector>

#include "content/SkiMeshes.h"
#include "content/hub/HubControlsLayout.h"
#include "content/hub/HubPaintLabel.h"
#include "content/hub/HubTurntable.h"
#include "content/ui/MenuBackdrop.h"
#include "content/ui/UiKit.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/VoButtonEvents.h"
#include "game/frontend/Hub.h"
#include "game/frontend/HubAnalytics.h"
#include "game/frontend/HubAnimate.h"
#include "game/frontend/HubButtons.h"
#include "game/frontend/HubControls.h"
#include "game/frontend/HubDesktopOptions.h"
#include "game/frontend/HubOptions.h"
#include "game/frontend/HubPaintStep.h"
#include "game/frontend/HubQuit.h"
#include "game/frontend/HubSkiVis.h"
#include "game/frontend/VoButtonLeaderboard.h"
#include "game/frontend/VoButtonMoreGames.h"
#include "game/frontend/VoButtonShare.h"
#include "game/frontend/VoButtonSwipe.h"
#include "game/frontend/VoPlatformExit.h"
#include "game/fx/VoAnimationListener.h"
#include "game/persistence/VoFile.h"
#include "game/race/RaceSchedule.h"
#include "game/vehicle/VoPhysicsJointAnimation.h"

namespace frostwake {
using namespace fw;

namespace {

using ui::AddButton;
using ui::AddRect;
using ui::AddText;
using ui::kMinTarget;

constexpr Color kNightColor{0.025f, 0.05f, 0.13f, 1.0f};
constexpr Color kGlowColor{0.07f, 0.15f, 0.32f, 1.0f};
constexpr Color kStandColor{0.30f, 0.40f, 0.55f, 1.0f};
constexpr Color kTitleColor{0.72f, 0.93f, 1.0f, 1.0f};
constexpr Color kOptionsPanelColor{0.04f, 0.09f, 0.18f, 1.0f};

// Where the swatch row sits, and so the depth at which a drag moves it under the finger.
constexpr float kRowDepth = 9.0f;
constexpr float kButtonHeight = 84.0f;
static_assert(kButtonHeight >= kMinTarget);

// "Race 3 of 24: Sky Oval, 5 laps" for the race the season stands at.
std::string SeasonLine() {
  RaceSchedule::CountLoadedRaceAsRun();
  if (!RaceSchedule::isTutorialGateShown())
    return "First: a Gate Chase tutorial on " + RaceSchedule::kTrackPresentationName[0];
  if (!RaceSchedule::isTutorialRaceShown())
    return "Next: a race tutorial on " + RaceSchedule::kTrackPresentationName[0];
  const RaceSchedule::Race& race = RaceSchedule::kRaces[static_cast<size_t>(RaceSchedule::currentRace())];
  const std::string kind = race.isGate() ? "Gate Chase" : std::to_string(race.length()) + " laps";
  return "Race " + std::to_string(RaceSchedule::currentRace() + 1) + " of " +
         std::to_string(RaceSchedule::raceCount()) + ": " + race.trackPresentationName() + ", " + kind;
}

void AddMesh(GameObject& inObject, MeshPtr inMesh, MaterialPtr inMaterial) {
  inObject.AddComponent<MeshFilter>()->mesh = std::move(inMesh);
  inObject.AddComponent<MeshRenderer>(std::move(inMaterial));
}

Camera* BuildStage() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = kNightColor;
  camera->fieldOfView = 60.0f;
  cam->AddComponent<ui::MenuBackdrop>();
  // A little below the stand's middle, looking straight ahead: the paint row sits in the lower
  // quarter of the screen with room under it, and a drag moves it sideways only.
  cam->transform().SetPosition(Vector3(0.0f, -0.8f, 0.0f));

  GameObject* sun = GameObject::Create("Light");
  sun->transform().SetRotation(Quaternion::Euler(32.0f, 28.0f, 0.0f));
  sun->AddComponent<Light>()->intensity = 1.1f;

  // A soft glow behind the stand lifts the skier off the night.
  GameObject* glow = GameObject::Create("Glow");
  glow->transform().SetPosition(Vector3(0.0f, -0.6f, 24.0f));
  AddMesh(*glow,
          skimeshes::MeshBuilder()
              .Tube(Vector3(0, 0, 0), Vector3(0, 0, 0.1f), 8.5f, 8.5f, 40, Color::white())
              .Build("Glow"),
          std::make_shared<Material>(kGlowColor, false));

  GameObject* stand = GameObject::Create("Stand");
  stand->transform().SetPosition(Vector3(0.0f, -2.05f, kRowDepth + 1.5f));
  AddMesh(*stand,
          skimeshes::MeshBuilder()
              .Tube(Vector3(0, 0, 0), Vector3(0, -0.25f, 0), 2.8f, 2.9f, 32, Color::white())
              .Build("Stand"),
          std::make_shared<Material>(kStandColor));
  return camera;
}

// "/Ski": the player's skier from the racers' own skin, without the race's shadow and flame, so
// every mesh left under it wears the paint.
void BuildDisplayedSki() {
  GameObject* ski = GameObject::Create("Ski");
  ski->transform().SetPosition(Vector3(0.0f, -2.0f, kRowDepth + 1.5f));
  ski->transform().SetRotation(Quaternion::Euler(0.0f, 215.0f, 0.0f));
  ski->transform().SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
  ski->AddComponent<HubTurntable>();
  if (Template* skin = Resources::Load("Ski/Vis")) {
    GameObject* vis = Resources::Instantiate(skin, ski);
    vis->SetName("Vis");
    vis->transform().SetLocalPosition(Vector3::zero());
    vis->transform().SetLocalRotation(Quaternion::identity());
    for (const char* unpainted : {"Shadow", "Exhaust"})
      if (Transform* t = vis->transform().Find(unpainted)) DestroyImmediate(t->gameObject());
  }
  // The skier's idle on the turntable, from its keyframe file.
  auto* idle = ski->AddComponent<VoPhysicsJointAnimation>();
  for (const char* path : HubTurntable::kIdleControls) {
    Transform* control = *path ? ski->transform().Find(path) : &ski->transform();
    idle->mControls.emplace_back(control ? control->gameObject() : nullptr);
  }
  std::string text = VoFile::LoadTextFile(HubTurntable::kIdleDir, HubTurntable::kIdleFile);
  if (!text.empty()) idle->mAnimationFiles.emplace_back(std::move(text));
  // The idle's calls arrive here, for anything that wants to act on a moment of the idle.
  ski->AddComponent<VoAnimationListener>();
}

GameObject* AddMenuButton(GameObject& inParent, const char* inName, Vector2 inAnchor, Vector2 inSize,
                          Vector2 inPosition, Color inColor, const char* inLabel, int inFontSize = 34) {
  return AddButton(inParent, inName, inAnchor, inSize, inPosition, inColor, inLabel, inFontSize);
}

void BuildMenu(GameObject& inSafe) {
  Text* title =
      AddText(inSafe, "Title", {0.5f, 1.0f}, {900, 110}, {0, -18}, 92, true, TextAnchor::kMiddleCenter, "FROSTWAKE");
  title->color = kTitleColor;
  title->shadow = true;
  title->shadowOffset = {4, -4};
  title->shadowColor = {0.0f, 0.25f, 0.6f, 0.8f};
  title->wrap = false;
  Text* season = AddText(inSafe, "Season", {0.5f, 1.0f}, {1000, 44}, {0, -124}, 30, false, TextAnchor::kMiddleCenter,
                         SeasonLine());
  season->color = ui::kSubtleTextColor;
  season->wrap = false;

  // The side buttons down the left, Next large on the right, Share above it.
  const Vector2 side{300, kButtonHeight};
  AddMenuButton(inSafe, "OptionsButton", {0.0f, 0.5f}, side, {40, 70}, ui::kChoiceColor, "Options");
  GameObject* board =
      AddMenuButton(inSafe, "LeaderboardButton", {0.0f, 0.5f}, side, {40, -30}, ui::kChoiceColor, "Leaderboard");
  board->AddComponent<VoButtonLeaderboard>();
  // The phones' stores list the publisher's other games; the desktop has a way out of the game there.
  if (Application::isMobilePlatform()) {
    GameObject* more =
        AddMenuButton(inSafe, Hub::kMoreGamesButton, {0.0f, 0.5f}, side, {40, -130}, ui::kChoiceColor, "More Games");
    more->AddComponent<VoButtonMoreGames>();
  } else {
    AddMenuButton(inSafe, Hub::kQuitButton, {0.0f, 0.5f}, side, {40, -130}, ui::kQuietColor, "Quit");
  }
  AddMenuButton(inSafe, "ReplaysButton", {0.0f, 0.5f}, side, {40, -230}, ui::kChoiceColor, "Replays");
  GameObject* share =
      AddMenuButton(inSafe, "ShareButton", {1.0f, 0.5f}, {240, kButtonHeight}, {-40, 90}, ui::kQuietColor, "Share");
  share->AddComponent<VoButtonShare>()->mGameName = "Frostwake";
  AddMenuButton(inSafe, "FreeRaceButton", {1.0f, 0.5f}, {240, kButtonHeight}, {-40, 190}, ui::kChoiceColor,
                "Free race");
  ui::SetMainButton(
      *AddMenuButton(inSafe, "NextButton", {1.0f, 0.5f}, {320, 110}, {-40, -60}, ui::kActionColor, "Next", 48), 10);

  // The swipe area over the paint row: it takes pointers without drawing anything.
  GameObject* body = GameObject::Create("BodyButton", &inSafe);
  AddRect(*body, {0.5f, 0.0f}, {700, 150}, {0, 96});
  body->AddComponent<Image>()->color = Color(1, 1, 1, 0);
  body->AddComponent<VoButtonEvents>();
  body->AddComponent<VoButtonSwipe>()->mDepth = kRowDepth;

  // The chosen swatch's name under the middle of the row, with a marker line over it.
  Text* paint = AddText(inSafe, "PaintName", {0.5f, 0.0f}, {300, 40}, {0, 34}, 28, true, TextAnchor::kMiddleCenter);
  paint->color = ui::kHighlightColor;
  paint->gameObject()->AddComponent<HubPaintLabel>();
  GameObject* marker = GameObject::Create("Marker", paint->gameObject());
  AddRect(*marker, {0.5f, 1.0f}, {96, 6}, {0, 12});
  Image* line = marker->AddComponent<Image>();
  line->color = ui::kHighlightColor;
  line->raycastTarget = false;

  if (!Application::isMobilePlatform()) {
    AddMenuButton(inSafe, "PaintLeftButton", {0.5f, 0.0f}, {kMinTarget, kMinTarget}, {-150, 12}, ui::kQuietColor, "<",
                  40);
    AddMenuButton(inSafe, "PaintRightButton", {0.5f, 0.0f}, {kMinTarget, kMinTarget}, {150, 12}, ui::kQuietColor, ">",
                  40);
  }
}

GameObject* AddPanelText(GameObject& inParent, const char* inName, Vector2 inPosition, Vector2 inSize, int inFontSize,
                         bool inBold, TextAnchor inAlignment, const std::string& inText,
                         Color inColor = ui::kTextColor) {
  Text* t = AddText(inParent, inName, {0.5f, 0.5f}, inSize, inPosition, inFontSize, inBold, inAlignment, inText);
  t->color = inColor;
  t->wrap = false;
  return t->gameObject();
}

// One stepped value: its label (or choice button), minus, the value, plus.
void AddStepper(GameObject& inRow, float inY, float inLeft) {
  AddMenuButton(inRow, "DownButton", {0.5f, 0.5f}, {88, kButtonHeight}, {inLeft, inY}, ui::kQuietColor, "-", 44);
  AddPanelText(inRow, "Value", {inLeft + 108, inY}, {128, kButtonHeight}, 36, true, TextAnchor::kMiddleCenter, "");
  AddMenuButton(inRow, "UpButton", {0.5f, 0.5f}, {88, kButtonHeight}, {inLeft + 216, inY}, ui::kQuietColor, "+", 44);
}

GameObject* AddRow(GameObject& inPanel, const char* inName) {
  GameObject* row = GameObject::Create(inName, &inPanel);
  row->AddComponent<RectTransform>()->Stretch();
  return row;
}

GameObject* AddOptionsPanel(GameObject& inSafe, Vector2 inSize, bool inIsCentred = false) {
  GameObject* panel = GameObject::Create("Options", &inSafe);
  // Hung just under the title, over the season line; a panel too tall for that covers the title.
  if (inIsCentred)
    AddRect(*panel, {0.5f, 0.5f}, inSize);
  else
    AddRect(*panel, {0.5f, 1.0f}, inSize, {0, -118});
  // Opaque: the season line and the ski behind it would only muddle the rows.
  panel->AddComponent<Image>()->color = kOptionsPanelColor;
  ui::AddPanelFrame(*panel);
  Text* title =
      AddText(*panel, "Title", {0.5f, 1.0f}, {600, 70}, {0, -18}, 50, true, TextAnchor::kUpperCenter, "Options");
  title->wrap = false;
  // Above the hub's Next, which the open panel hides anyway.
  ui::SetMainButton(
      *AddMenuButton(*panel, "CloseButton", {0.5f, 0.0f}, {260, kButtonHeight}, {0, 26}, ui::kActionColor, "Close"),
      20);
  return panel;
}

// The phones: touch or tilt steering and how sensitive each is.
void BuildTouchTiltOptions(GameObject& inSafe) {
  GameObject* panel = AddOptionsPanel(inSafe, {880, 440});
  AddPanelText(*panel, "SteeringLabel", {-250, 108}, {260, 40}, 26, false, TextAnchor::kMiddleCenter, "Steering",
               ui::kSubtleTextColor);
  AddPanelText(*panel, "SensitivityLabel", {160, 108}, {360, 40}, 26, false, TextAnchor::kMiddleCenter, "Sensitivity",
               ui::kSubtleTextColor);
  const struct {
    const char* name;
    const char* label;
    float y;
  } rows[] = {{"Touch", "Touch", 55}, {"Tilt", "Tilt", -45}};
  for (const auto& r : rows) {
    GameObject* row = AddRow(*panel, r.name);
    AddMenuButton(*row, "OnButton", {0.5f, 0.5f}, {260, kButtonHeight}, {-250, r.y}, ui::kChoiceColor, r.label);
    AddStepper(*row, r.y, 52);
  }
}

// The desktop: how loud, how the window shows, how hard the racers push and how much is drawn. Clear
// of the screen's edges; the left column steps values, the right one chooses, each choice under its
// heading, and Close has the bottom line to itself.
void BuildDesktopOptions(GameObject& inSafe) {
  GameObject* panel = AddOptionsPanel(inSafe, {1160, 672}, true);
  const struct {
    const char* name;
    const char* label;
    float y;
  } volumes[] = {{"Master", "Master volume", 192}, {"Music", "Music", 96}, {"Effects", "Effects", 0}};
  for (const auto& v : volumes) {
    GameObject* row = AddRow(*panel, v.name);
    AddPanelText(*row, "Label", {-430, v.y}, {240, kButtonHeight}, 30, false, TextAnchor::kMiddleLeft, v.label);
    AddStepper(*row, v.y, -236);
  }
  // On and off rows under the volumes; the last sits just clear of Close's line.
  const struct {
    const char* name;
    const char* label;
    float y;
  } switches[] = {{"Analytics", "Analytics", -96}, {"Ghost", "Ghost", -182}};
  for (const auto& s : switches) {
    GameObject* row = AddRow(*panel, s.name);
    AddPanelText(*row, "Label", {-430, s.y}, {240, kButtonHeight}, 30, false, TextAnchor::kMiddleLeft, s.label);
    AddMenuButton(*row, "OnButton", {0.5f, 0.5f}, {148, kButtonHeight}, {-206, s.y}, ui::kChoiceColor, "On", 28);
    AddMenuButton(*row, "OffButton", {0.5f, 0.5f}, {148, kButtonHeight}, {-46, s.y}, ui::kChoiceColor, "Off", 28);
  }

  struct Choice {
    const char* name;
    const char* text;
  };
  const struct {
    const char* row;
    const char* heading;
    std::vector<Choice> choices;
  } columns[] = {
      {"Fullscreen", "Fullscreen", {{"OnButton", "On"}, {"OffButton", "Off"}}},
      {"FrameRate", "Frame rate", {{"RefreshButton", "Display refresh"}, {"SaverButton", "30 fps"}}},
      {"Difficulty", "Difficulty", {{"EasyButton", "Easy"}, {"NormalButton", "Normal"}, {"HardButton", "Hard"}}},
      {"Detail", "Detail", {{"HighButton", "High"}, {"LowButton", "Low"}}}};
  constexpr float kColumnLeft = 60.0f, kColumnWidth = 480.0f, kGap = 10.0f, kStep = 118.0f;
  float y = 192.0f;
  for (const auto& c : columns) {
    GameObject* row = AddRow(*panel, c.row);
    AddPanelText(*row, "Label", {kColumnLeft + kColumnWidth / 2, y + 52}, {kColumnWidth, 36}, 26, false,
                 TextAnchor::kMiddleCenter, c.heading, ui::kSubtleTextColor);
    const float n = static_cast<float>(c.choices.size());
    const float width = (kColumnWidth - kGap * (n - 1)) / n;
    for (size_t k = 0; k < c.choices.size(); ++k) {
      const float x = kColumnLeft + width / 2 + static_cast<float>(k) * (width + kGap);
      AddMenuButton(*row, c.choices[k].name, {0.5f, 0.5f}, {width, kButtonHeight}, {x, y - 4}, ui::kChoiceColor,
                    c.choices[k].text, 28);
    }
    y -= kStep;
  }
}

// The desktop asks before the game closes: a shade that takes every pointer and a small Yes/No panel,
// on a canvas of its own over the hub's, so the keyboard's focus stays on its two buttons.
void BuildQuitConfirm(GameObject& inRoot) {
  GameObject* holder = GameObject::Create(HubQuit::kConfirmName, &inRoot);
  GameObject* safe = ui::AddCanvas(*holder, HubQuit::kSortingOrder);
  GameObject* canvas = safe->parent();
  GameObject* shade = GameObject::Create("Shade", canvas);
  shade->AddComponent<RectTransform>()->Stretch();
  shade->AddComponent<Image>()->color = {0.0f, 0.02f, 0.06f, 0.7f};
  shade->transform().SetSiblingIndex(0);
  GameObject* panel = GameObject::Create("Panel", safe);
  AddRect(*panel, {0.5f, 0.5f}, {620, 300});
  panel->AddComponent<Image>()->color = kOptionsPanelColor;
  ui::AddPanelFrame(*panel);
  Text* title = AddText(*panel, "Title", {0.5f, 1.0f}, {580, 70}, {0, -36}, 50, true, TextAnchor::kUpperCenter,
                        "Quit Frostwake?");
  title->wrap = false;
  AddMenuButton(*panel, "YesButton", {0.5f, 0.0f}, {240, kButtonHeight}, {-135, 40}, ui::kQuietColor, "Yes");
  // Return on the question keeps playing: leaving takes a deliberate choice.
  ui::SetMainButton(
      *AddMenuButton(*panel, "NoButton", {0.5f, 0.0f}, {240, kButtonHeight}, {135, 40}, ui::kActionColor, "No"), 10);
}

}  // namespace

GameObject* BuildHubScene() {
  // The scene's first root object is the hub's.
  GameObject* root = GameObject::Create("Hub");
  root->AddComponent<Hub>();
  Camera* camera = BuildStage();
  BuildDisplayedSki();
  GameObject* safe = ui::AddCanvas(*root, 0, camera);
  BuildMenu(*safe);
  if (Application::isMobilePlatform())
    BuildTouchTiltOptions(*safe);
  else
    BuildDesktopOptions(*safe);
  if (!Application::isMobilePlatform()) BuildHubControls(*safe);

  // The hub's components find their widgets by path below the root, so they come after the layout.
  root->AddComponent<HubButtons>();
  root->AddComponent<HubAnimate>();
  root->AddComponent<HubOptions>();
  root->AddComponent<HubDesktopOptions>();
  root->AddComponent<HubControls>();
  root->AddComponent<HubSkiVis>();
  root->AddComponent<HubPaintStep>();
  root->AddComponent<HubAnalytics>();
  // The phones' back key: Android leaves the game from here (the desktop asks first, below).
  if (Application::isMobilePlatform()) root->AddComponent<VoPlatformExit>();
  if (!Application::isMobilePlatform()) {
    BuildQuitConfirm(*root);
    root->AddComponent<HubQuit>();
  }
  return root;
}

}  // namespace frostwake
