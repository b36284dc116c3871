/*
 * Shows the latest race message and clears it once its time has run out. OnMessage refills mT, and
 * the Timeout routine counts it down frame by frame.
 */
#include "game/hud/PlayerHudMessages.h"

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/hud/PlayerHud.h"

namespace frostwake {
using namespace fw;

void PlayerHudMessages::Awake() {
  mMessageText = PlayerHud::FindText(*this, "Canvas/Safe area/Messages");
  if (mMessageText) mMessageText->text.clear();
  if (Game* game = Game::Instance()) game->HandleMessage.Add(this, &PlayerHudMessages::OnMessage);
}

void PlayerHudMessages::Start() {
  if (Game* game = Game::Instance()) game->HandleGateMiss.Add(this, &PlayerHudMessages::OnGateMiss);
}

void PlayerHudMessages::OnMessage(const std::string& inText) {
  if (mMessageText) mMessageText->text = inText;
  // Read before mT is refilled; afterwards the test would always be true and no routine would
  // start.
  bool running = mT > 0.0f;
  mT = kTime;
  // A message within the second replaces the text and extends the time; one routine is enough.
  if (!running) StartRoutine(Timeout());
}

void PlayerHudMessages::OnGateMiss() {
  // Nothing here restores the colour, so later messages keep it.
  if (mMessageText) mMessageText->color = PlayerHud::sGateMissColor;
}

Routine PlayerHudMessages::Timeout() {
  while (mT > 0.0f) {
    mT -= Time::deltaTime();
    co_await NextFrame();
  }
  mT = 0.0f;
  if (mMessageText) mMessageText->text.clear();
}

}  // namespace frostwake
