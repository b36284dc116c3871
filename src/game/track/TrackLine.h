#pragma once
// A racing line across a track piece's surface: points in surface (U, V) with a left and right width,
// smoothed with Catmull-Rom between the points. Answers where the line and its edges lie a given
// distance ahead of a position on the piece.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace frostwake {

class VoMeshSmoothCollider;

class TrackLine : public fw::Component {
 public:
  struct Point {
    bool mIsFoldout = false;
    float mU = 0.5f;
    float mV = 0.0f;
    float mWidthLeft = 1.0f;
    float mWidthRight = 1.0f;
    int mLineCount = 20;
  };

  // The racing-line query record. The asker owns it and reuses it from call to call.
  struct Info {
    bool mIsFound = false;
    float mInOffsetDistance = 0.0f;
    float mInGroundU = 0.0f;
    float mInGroundV = 0.0f;
    int mInTrackLineIndex = 0;
    int mInTrackLineGroupID = 0;
    int mOutTrackLineIndex = 0;
    int mOutTrackLineGroupID = 0;
    fw::Vector3 mOutCenter;
    fw::Vector3 mOutLeft;
    fw::Vector3 mOutRight;
  };

  fw::Color mColor = fw::Color::red();
  float mVDistanceRatio = 0.0f;
  float mDistance = 0.0f;
  float mPointSize = 0.5f;
  VoMeshSmoothCollider* mSmoothCollider = nullptr;
  std::vector<Point> mPoints;
  bool mIsListeningForColChange = false;

  void GetInfo(Info& inInfo) const;
  fw::Vector3 GetCenterPos(float inV) const;
  fw::Vector3 GetPos(float inU, float inV) const;
  // inV picks the side (0 centre, 1 right edge, anything else the left edge); inOffset is the V.
  fw::Vector2 GetSmoothedUV(float inV, float inOffset) const;

  // Measures the piece along the middle of the surface (100 chords at U 0.5) and stores the length
  // and its inverse. The editor ran this when the surface changed; a track scene runs it at load.
  void UpdateDistance();
  // Measures again whenever the surface rebuilds its grid, as the editor kept it up to date.
  void ListenForColChange();

 private:
  // The stretch of the line (from point k to k + 1) that holds V inOffset; -1 past the last point.
  int SegmentAt(float inOffset) const;
  fw::Vector2 SmoothedUVIn(int inSegment, float inV, float inOffset) const;
};

}  // namespace frostwake
