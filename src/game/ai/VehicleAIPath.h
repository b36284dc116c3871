#pragma once
// Where the racing line is a little way ahead of a computer racer, and where the racer and its
// neighbours stand across it. The look-ahead grows with speed: 20 units at 150 and below, 40 at 300
// and above.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/track/TrackLine.h"

namespace frostwake {

class Vehicle;
class VehicleAI;

class VehicleAIPath : public fw::Component {
 public:
  static constexpr float kMinOffsetDis = 20.0f;
  static constexpr float kMaxOffsetDis = 40.0f;
  static constexpr float kMinOffsetSpeed = 150.0f;
  static constexpr float kMaxOffsetSpeed = 300.0f;

  // The line ahead; each behaviour state owns one.
  struct Info {
    bool mIsFound = false;
    int mTrackLineGroupID = 0;
    int mTrackLineIndex = 0;
    float mLeftDis = 0.0f;
    float mRightDis = 0.0f;
    fw::Vector3 mCenterPos;          // the lane point
    fw::Vector3 mCenterPosNoOffset;  // the line's centre
    fw::Vector3 mLeftDir;
    fw::Vector3 mLeftPos;
    fw::Vector3 mRightDir;
    fw::Vector3 mRightPos;

    // Copies a track line answer and places the lane point inCenterOffset of the way to an edge.
    void Update(const TrackLine::Info& inTrackLineInfo, float inCenterOffset);
  };

  // A point across the line ahead, measured from the lane point.
  struct Position {
    bool mIsRightOfCenter = false;
    float mDisToCenter = 0.0f;
    fw::Vector3 mPos;
    Position() = default;
    Position(bool inIsRightOfCenter, float inDisToCenter, const fw::Vector3& inPos)
        : mIsRightOfCenter(inIsRightOfCenter), mDisToCenter(inDisToCenter), mPos(inPos) {}
    float Signed() const { return mIsRightOfCenter ? mDisToCenter : -mDisToCenter; }
  };

  Info mLastPathInfo;
  int mLastTrackLineIndex = 0;
  int mLastTrackLineGroupID = 0;
  Vehicle* mVehicle = nullptr;
  VehicleAI* mVehicleAI = nullptr;
  TrackLine::Info mTrackLineInfo;

  void Awake() override;

  // The look-ahead at low and high speed; a computer racer's level may set its own.
  float mMinLookAhead = kMinOffsetDis;
  float mMaxLookAhead = kMaxOffsetDis;

  static float LookAhead(float inSpeed) { return LookAhead(inSpeed, kMinOffsetDis, kMaxOffsetDis); }
  static float LookAhead(float inSpeed, float inMinDis, float inMaxDis);
  void GetPathInfo(Info& inPathInfo, float inCenterOffset);
  // Where a body at inPos, whose right axis is inRight, stands across the cross-line of inPathInfo,
  // shifted sideways by inOffset (positive to the right). Uses no state of the path.
  static void GetPathPosition(Position& inPathPos, const Info& inPathInfo, const fw::Vector3& inPos,
                              const fw::Vector3& inRight, float inOffset);
};

}  // namespace frostwake
