/*
 * Advances a line point by speed times frame time and decides what happens when it reaches an end.
 * Looping wraps on the step after arrival, so the point rests on the end for one step before it
 * jumps. Holding raises both end events on arrival and then switches itself to kStop, after which
 * steps do nothing until mRepeat is set again.
 */
#include "game/track/VoLinePointMover.h"

#include "engine/scene/Time.h"
#include "game/track/VoLine.h"
#include "game/track/VoLinePoint.h"

namespace frostwake {

using namespace fw;

void VoLinePointMover::Awake() {
  if (!mLinePoint) mLinePoint.Reset(GetComponent<VoLinePoint>());
}

void VoLinePointMover::Update() { Step(Time::deltaTime()); }

void VoLinePointMover::Step(float inDeltaTime) {
  VoLinePoint* point = mLinePoint.get();
  if (!point || !point->line()) return;
  const float step = mVel * inDeltaTime;
  switch (mRepeat) {
    case Repeat::kLoop:
      if (mVel > 0.0f && point->isAtEnd()) {
        point->Reset();
        HandleEndOfLine.Raise();
        point->TranslateAlongLine(step);
      } else if (mVel < 0.0f && point->isAtStart()) {
        // Travelling the whole length forward takes the point from the start to the end before the
        // backward step.
        point->TranslateAlongLine(point->line()->distance());
        HandleEndOfLine.Raise();
        point->TranslateAlongLine(step);
      } else {
        point->TranslateAlongLine(step);
      }
      break;
    case Repeat::kHold: {
      const float d0 = point->distance();
      point->TranslateAlongLine(step);
      if (point->isAtEnd()) {
        // Set before the events are raised, so a handler can choose another mode and have it
        // stick.
        mRepeat = Repeat::kStop;
        HandleEndOfLine.Raise();
        // From distance 9 with a step of 2 on a line of length 10, the overage is 9 + 2 - 10 = 1.
        float over = d0 + step - point->line()->distance();
        HandleEndOfLineWithOverage.Raise(over > 0.0f ? over : 0.0f);
      }
      break;
    }
    case Repeat::kStop:
      break;
  }
}

}  // namespace frostwake
