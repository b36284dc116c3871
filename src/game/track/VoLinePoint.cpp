/*
 * Moves a point along a line by distance. TranslateAlongLine does the work: it adds a signed
 * amount to mDistance, clamps it to the line, finds mIndex and mPos, updates the transform and
 * mPercent, and raises HandleMove. Start and TranslatePercentOfLine reach a share of the length by
 * zeroing mDistance and then making that relative move. The line may be null, in which case
 * nothing moves.
 */
#include "game/track/VoLinePoint.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "game/track/VoLine.h"

namespace frostwake {

using namespace fw;

VoLinePoint* VoLinePoint::Create(const std::string& inName, VoLine* inLine) {
  GameObject* object = GameObject::Create(inName);
  VoLinePoint* point = object->AddComponent<VoLinePoint>();
  point->mLine.Reset(inLine);
  // Must follow the line assignment, because it reads the line's first point to place the new
  // object.
  point->Reset();
  return point;
}

void VoLinePoint::Awake() { mObject = gameObject(); }

void VoLinePoint::Start() {
  mDistance = 0.0f;
  mIndex = 0;
  VoLine* line = mLine.get();
  if (!line) return;
  if (line->gameObject() == gameObject())
    LogError("VoLinePoint: a line point needs its own object and cannot share the line's object");
  PlaceAtPercent();
}

// The move adds to mDistance, so this is right only from 0, as Start leaves it. Start does not
// call Reset, which would clear the mPercent needed here.
void VoLinePoint::PlaceAtPercent() {
  VoLine* line = mLine.get();
  if (!line || line->mPoints.empty()) return;
  mPos = line->firstPoint();
  TranslateAlongLine(mPercent * line->distance());
}

void VoLinePoint::Update() {
  if (mIsTransformTranslated && mLine) transform().SetPosition(mPos);
}

void VoLinePoint::SetLine(VoLine* inLine) {
  mLine.Reset(inLine);
  Reset();
}

Vector3 VoLinePoint::dir() const {
  VoLine* line = mLine.get();
  if (!line || line->mPoints.size() < 2) return Vector3::zero();
  const std::vector<Vector3>& p = line->mPoints;
  int i = Mathf::Clamp(mIndex, 0, static_cast<int>(p.size()) - 1);
  return i > 0 ? (p[i] - p[i - 1]).normalized() : (p[1] - p[0]).normalized();
}

Vector3 VoLinePoint::pos() const { return mIsTransformTranslated ? transform().position() : mPos; }

void VoLinePoint::Reset() {
  mPercent = 0.0f;
  mIndex = 0;
  mDistance = 0.0f;
  VoLine* line = mLine.get();
  if (!line || line->mPoints.empty()) return;
  mPos = line->firstPoint();
  if (mIsOrientToLine) transform().SetRotation(line->GetRotation(0.0f, mIsOrientSmoothed));
  if (mIsTransformTranslated) transform().SetPosition(mPos);
}

void VoLinePoint::TranslatePercentOfLine(float inPercent) {
  // Brings mDistance back to 0 so that the relative move ends at an absolute place: 0.25 of a
  // 40-unit line is 10.
  Reset();
  VoLine* line = mLine.get();
  TranslateAlongLine((line ? line->distance() : 0.0f) * Mathf::Clamp01(inPercent));
}

void VoLinePoint::TranslateAlongLine(float inAmount) {
  VoLine* line = mLine.get();
  if (!line || line->mPoints.empty()) return;
  const std::vector<Vector3>& p = line->mPoints;
  const std::vector<float>& d = line->mDistances;
  const int n = static_cast<int>(p.size());
  const float length = line->distance();
  mDistance += inAmount;
  if (mDistance > 0.0f && mDistance < length) {
    for (int i = 0; i + 1 < n; ++i) {
      // The strict comparison skips segments of no length, so the division below is never by zero.
      // With distances 0, 4 and 10, an mDistance of 7 gives index 1 and f = 0.5.
      if (d[i + 1] > mDistance) {
        mIndex = i;
        float f = (mDistance - d[i]) / (d[i + 1] - d[i]);
        mPos = p[i] + (p[i + 1] - p[i]) * f;
        break;
      }
    }
  } else if (mDistance <= 0.0f) {
    mDistance = 0.0f;
    mIndex = 0;
    mPos = p.front();
  } else {
    // Overshoot is dropped, so a later backward move takes effect at once. Here mIndex names the
    // last point, which starts no segment; GetNormal allows for that.
    mDistance = length;
    mIndex = n - 1;
    mPos = p.back();
  }
  if (mIsTransformTranslated && transform().position() != mPos) transform().SetPosition(mPos);
  if (mIsOrientToLine) transform().SetRotation(line->GetRotation(mDistance, mIsOrientSmoothed));
  mPercent = length > 0.0f ? mDistance / length : 0.0f;
  // Raised last, so handlers see the finished position, distance and percent. It is also raised
  // when clamping left the point where it was.
  HandleMove.Raise();
}

Vector3 VoLinePoint::GetNormal(const Vector3& inForwardVector) const {
  VoLine* line = mLine.get();
  if (!line || line->mPoints.size() < 2) return Vector3::zero();
  const std::vector<Vector3>& p = line->mPoints;
  const int last = static_cast<int>(p.size()) - 1;
  auto normal = [&](int s) { return Vector3::Cross((p[s + 1] - p[s]).normalized(), inForwardVector).normalized(); };
  int i = Mathf::Clamp(mIndex, 0, last);
  Vector3 nIn, nOut;
  if (i != last) {
    nOut = normal(i);
    nIn = i == 0 ? nOut : normal(i - 1);
  } else {
    nOut = nIn = normal(last - 1);
  }
  // The average is not normalized again: two unit normals at right angles give a length of about
  // 0.71.
  return Vector3::Lerp(nIn, nOut, 0.5f);
}

}  // namespace frostwake
