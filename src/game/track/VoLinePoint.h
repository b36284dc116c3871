/*
 * Holds the state of a marker on a VoLine: mPercent is its fraction of the length, mDistance its
 * stored travel, mPos its stored position. The line is a weak reference, so line() can return null
 * and callers such as VoLinePointMover test it before stepping. The end tests read mPercent
 * directly, so whatever moves the point has to land on exactly 0 or 1 for them to answer true.
 */
#pragma once
// A marker that travels along a VoLine by distance or by fraction of its length, optionally carrying
// its own object with it.
#include <string>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace frostwake {

class VoLine;

class VoLinePoint : public fw::Component {
 public:
  fw::Event<> HandleMove;
  bool mIsDebugDraw = true;
  bool mIsTransformTranslated = true;
  bool mIsOrientToLine = false;
  bool mIsOrientSmoothed = false;
  fw::Color mColor = fw::Color::white();
  float mPercent = 0.0f;
  float mRadius = 0.1f;
  fw::WeakRef<VoLine> mLine;
  float mDistance = 0.0f;
  // Starts outside the 0 to 1 range, so it differs from the initial mPercent of 0.
  float mLastPercent = -1.0f;
  int mIndex = 0;
  fw::Vector3 mPos;

  static VoLinePoint* Create(const std::string& inName, VoLine* inLine);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Exact float comparison: 0.9999999 does not count as the end.
  bool isAtEnd() const { return mPercent == 1.0f; }
  bool isAtStart() const { return mPercent == 0.0f; }
  float distance() const { return mDistance; }
  void SetRadius(float inRadius) { mRadius = inRadius; }
  int index() const { return mIndex; }
  VoLine* line() const { return mLine.get(); }
  void SetLine(VoLine* inLine);
  fw::Vector3 dir() const;
  fw::Vector3 pos() const;

  void Reset();
  void TranslatePercentOfLine(float inPercent);
  void TranslateAlongLine(float inAmount);
  fw::Vector3 GetNormal(const fw::Vector3& inForwardVector) const;

 private:
  void PlaceAtPercent();
  fw::GameObject* mObject = nullptr;
};

}  // namespace frostwake
