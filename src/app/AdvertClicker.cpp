/*
 * Times a pending advert on the game clock at the end of each frame; a negative mSeenAt means none
 * is being timed.
 */
#include "app/AdvertClicker.h"

#include "engine/scene/Time.h"
#include "game/services/LoomDeck.h"

namespace frostwake {

void AdvertClicker::OnFrameEnd() {
  LoomDeck::Platform* platform = LoomDeck::current();
  if (!platform || !platform->isAdPending()) {
    mSeenAt = -1.0;
    return;
  }
  double now = fw::Time::timeAsDouble();
  if (mSeenAt < 0.0) mSeenAt = now;
  // The 1e-9 keeps rounding in the summed frame times from costing an extra frame.
  if (now - mSeenAt + 1e-9 < kDelay) return;
  mSeenAt = -1.0;
  ++mClicks;
  platform->DismissAd();
}

}  // namespace frostwake
