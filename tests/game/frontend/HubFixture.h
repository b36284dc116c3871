/*
 * Gives frontend tests a world, a loop they step by hand and helpers to build, find and read
 * widgets by path. A test calls BuildHub() first, since root stays null until then and the lookups
 * go through it, then adds the components it wants to try and runs frames. Fixtures that derive
 * from this one call its SetUp first and its TearDown last.
 */
#pragma once
// A hub built in code as its scene lays it out: the root "Hub" with its widgets under
// "Canvas/Safe area/", the stats the options read, and a loop with input and the UI.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VoButtonEvents.h"
#include "game/frontend/Hub.h"
#include "game/persistence/VoStats.h"
#include "support/EngineState.h"

namespace frostwake::hubtest {

// The two VoStatFloat components sit on one object and are told apart by mKey alone, so the keys
// must stay distinct.
inline void AddStatTemplates() {
  fw::Resources::AddTemplate("Stats/Controls", [](fw::GameObject& root) {
    auto* isTouch = root.AddComponent<VoStatBool>();
    isTouch->mKey = "IsTouch";
    isTouch->mInitialBool = true;
    auto* touch = root.AddComponent<VoStatFloat>();
    touch->mKey = "Touch";
    touch->mInitialFloat = 0.5f;
    auto* tilt = root.AddComponent<VoStatFloat>();
    tilt->mKey = "Tilt";
    tilt->mInitialFloat = 0.5f;
  });
}

class HubFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    fw::Screen::SetSize(1280, 720);
    fw::World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    AddStatTemplates();
  }
  void TearDown() override {
    // Objects are destroyed while their world is still current; the static input, platform, quit
    // request and store are put back because they outlive the fixture.
    world.DestroyAll();
    fw::Input::Reset();
    fw::Application::SetPlatform(fw::RuntimePlatform::kDesktop);
    fw::Application::ResetQuit();
    fw::World::SetCurrent(nullptr);
    fw::Prefs::Reset();
  }

  // Walks the path one name at a time, reusing children that exist and creating the rest, so
  // "Options/Touch/UpButton" and then "Options/Touch/DownButton" share one Options and one Touch.
  // Only the last object gets the button or text components.
  fw::GameObject* Widget(fw::GameObject& parent, const std::string& path, bool isButton) {
    fw::GameObject* at = &parent;
    size_t begin = 0;
    while (true) {
      size_t slash = path.find('/', begin);
      std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
      fw::Transform* child = at->transform().Find(part);
      if (child) {
        at = child->gameObject();
      } else {
        at = fw::GameObject::Create(part, at);
        at->AddComponent<fw::RectTransform>()->Place({0.5f, 0.5f}, {100, 80});
      }
      // No slash left means that part was the last name, and at is the widget itself.
      if (slash == std::string::npos) break;
      begin = slash + 1;
    }
    if (isButton) {
      at->AddComponent<fw::Image>();
      at->AddComponent<fw::Button>();
      at->AddComponent<VoButtonEvents>();
    } else {
      at->AddComponent<fw::Text>();
    }
    return at;
  }

  // The root and every widget of the hub and its (phone) options panel; components are added by tests.
  fw::GameObject* BuildHub() {
    root = fw::GameObject::Create("Hub");
    hub = root->AddComponent<Hub>();
    fw::GameObject* canvas = fw::GameObject::Create("Canvas", root);
    canvas->AddComponent<fw::Canvas>();
    canvas->AddComponent<fw::RectTransform>()->Stretch();
    fw::GameObject* safe = fw::GameObject::Create("Safe area", canvas);
    safe->AddComponent<fw::RectTransform>()->Stretch();
    for (const char* b :
         {"NextButton", "OptionsButton", "BodyButton", "MoreGamesButton", "LeaderboardButton", "ShareButton",
          "Options/CloseButton", "Options/Touch/OnButton", "Options/Touch/UpButton", "Options/Touch/DownButton",
          "Options/Tilt/OnButton", "Options/Tilt/UpButton", "Options/Tilt/DownButton"})
      Widget(*safe, b, true);
    for (const char* t : {"Options/Touch/Value", "Options/Tilt/Value"}) Widget(*safe, t, false);
    return root;
  }

  fw::GameObject* Find(const std::string& path) const {
    // The path is joined on directly, so kSafeArea has to end with a slash.
    fw::Transform* t = root->transform().Find(std::string(Hub::kSafeArea) + path);
    return t ? t->gameObject() : nullptr;
  }
  // Looks at the widget's own flag: one inside a hidden parent still counts as shown, a missing
  // one doesn't.
  bool Shown(const std::string& path) const { return Find(path) && Find(path)->activeSelf(); }
  std::string TextAt(const std::string& path) const { return Find(path)->GetComponent<fw::Text>()->text; }

  void Frame() { loop.Frame(1.0f / 30.0f); }
  void Seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 0.5 s gives 15 frames.
    for (int i = 0; i < static_cast<int>(s * 30.0f + 0.5f); ++i) Frame();
  }
  void Tap(int key) {
    fw::Input::scripted().Press(key);
    Frame();
    fw::Input::scripted().Release(key);
    Frame();
  }

  // Declared before loop, which is constructed from it, and so destroyed after it.
  fw::World world;
  fw::GameLoop loop{world};
  fw::InputSystem input;
  fw::UiSystem ui;
  fw::GameObject* root = nullptr;
  Hub* hub = nullptr;
};

}  // namespace frostwake::hubtest
