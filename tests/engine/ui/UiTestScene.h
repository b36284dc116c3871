/*
 * Builds a world with a stretched canvas on a 1280 by 720 screen and plays scripted mouse and
 * touch input into it, one frame per call. A test places images, attaches a Recorder where events
 * should be heard, calls Mouse or Finger, then reads the log. Scripted input, screen size and
 * current world are shared by the process, so teardown puts them back for the next test.
 */
#pragma once
// A canvas driven by the input and UI systems, frame by frame, for tests of widgets and the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineState.h"

namespace fw {

// Writes down every pointer event it hears, as "down 3 @x,y".
class Recorder : public PointerHandler {
 public:
  std::vector<std::string> log;
  void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
  void OnPointerEnter(const PointerEventData& e) override { Add("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Add("exit", e); }
  void OnDrag(const PointerEventData& e) override { Add("drag", e); }

 private:
  // The casts drop the fraction: pointer 3 pressed at (10.9, 20.2) is logged as "down 3 @10,20".
  void Add(const char* what, const PointerEventData& e) {
    log.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " @" +
                  std::to_string(static_cast<int>(e.position.x)) + "," +
                  std::to_string(static_cast<int>(e.position.y)));
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    SafeArea::Reset();
    testsupport::ResetEngineState();
    World::SetCurrent(&world);
    loop.AddSubsystem(&input);
    loop.AddSubsystem(&ui);
    GameObject* c = GameObject::Create("Canvas");
    canvas = c->AddComponent<Canvas>();
    c->AddComponent<RectTransform>()->Stretch();
  }
  // The world is a member and dies with the fixture, so a current pointer left set would dangle
  // into the next test.
  void TearDown() override {
    world.DestroyAll();
    Input::Reset();
    Screen::SetSize(1280, 720);
    World::SetCurrent(nullptr);
  }
  // A null parent means the canvas itself.
  Image* AddImage(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos = {0, 0}) {
    GameObject* g = GameObject::Create(name, parent ? parent : canvas->gameObject());
    g->AddComponent<RectTransform>()->Place(anchor, size, pos);
    return g->AddComponent<Image>();
  }
  void Frame() { loop.Frame(1.0f / 30.0f); }
  void Mouse(Vector2 at, bool held) {
    Input::scripted().pointer = at;
    Input::scripted().pointerButtons[0] = held;
    Frame();
  }
  // Replaces the whole touch list, so one call describes exactly one finger.
  void Finger(int id, Vector2 at, TouchPhase phase) {
    Touch t;
    t.fingerId = id;
    t.position = at;
    t.phase = phase;
    Input::scripted().touches = {t};
    Frame();
  }

  // Members are built in this order, and the loop is constructed from the world, so the world
  // stays first.
  World world;
  GameLoop loop{world};
  InputSystem input;
  UiSystem ui;
  Canvas* canvas = nullptr;
};

}  // namespace fw
