#pragma once
// The hub screen's event hub: the options panel opening and closing, and the paint just chosen.
// Every hub component sits on the hub's root object beside it.
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/ScreenButton.h"

namespace frostwake {

class Hub : public fw::Component {
 public:
  // The path every hub widget is found under, below the hub's root object.
  static constexpr const char* kSafeArea = "Canvas/Safe area/";

  fw::Event<bool> HandleOptions;
  fw::Event<const std::string&> HandlePaintSet;
  // Whether a panel is up that the back key closes before it may leave the game.
  fw::Request<bool> HandleBackPanelRequest;

  void FireOptions(bool inIsOn) { HandleOptions.Raise(inIsOn); }
  void FirePaintSet(const std::string& inName) { HandlePaintSet.Raise(inName); }
  void RequestBackPanel(bool& ioIsUp) { HandleBackPanelRequest.Ask(ioIsUp); }

  // The side buttons only one kind of platform has: a store page of more games is the phones', a
  // way out of the game the desktop's (the phones leave by their own means).
  static constexpr const char* kMoreGamesButton = "MoreGamesButton";
  static constexpr const char* kQuitButton = "QuitButton";

  // A widget below the root's "Canvas/Safe area/", found also while switched off; logs and gives
  // null when the layout lacks it.
  static fw::GameObject* FindWidget(const fw::Component& inOnRoot, const std::string& inPath);
  // Whether the running platform's layout has the widget (false only for the other platform's side button).
  static bool IsOnThisPlatform(const std::string& inName);

  // A hub button: the click plays "Button", the delayed click runs the action.
  template <class Owner>
  static void Wire(fw::GameObject* inButton, Owner* inOwner, void (Owner::*inAction)()) {
    WireButton(inButton, *inOwner, [inOwner, inAction] { (inOwner->*inAction)(); });
  }
  static void PlayClick() { PlayButtonSound(); }
};

}  // namespace frostwake
