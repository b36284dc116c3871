#pragma once
// Shared geometry, vector, colour, text and engine chores. Stateless.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace fw {
class Camera;
class GameObject;
class Mesh;
}  // namespace fw

namespace frostwake {

class VoUtil {
 public:
  static constexpr float kColor255Multiplier = 0.003921569f;  // 1/255

  // Geometry and vectors.
  static float GetArea2DTriangle(const fw::Vector2& p1, const fw::Vector2& p2, const fw::Vector2& p3);
  // Angle in degrees of object 1 as seen in the local x-y plane of object 1.
  static float GetAngleBetweenTwoPoints(const fw::GameObject& inObject0, const fw::GameObject& inObject1);
  static fw::Vector3 GetBezierPoint(const fw::Vector3& inPos0, const fw::Vector3& inPos1, const fw::Vector3& inPos2,
                                    float inT);
  // Uniform Catmull-Rom between point 1 and point 2; t is not clamped.
  static fw::Vector3 GetCatmullRomPoint(const fw::Vector3& inPoint0, const fw::Vector3& inPoint1,
                                        const fw::Vector3& inPoint2, const fw::Vector3& inPoint3, float inT);
  static fw::Vector3 GetClosestPointOnLine(const fw::Vector3& inLinePoint0, const fw::Vector3& inLinePoint1,
                                           const fw::Vector3& inPoint);
  // Closest points of two infinite lines; false (both outputs zero) for parallel lines.
  static bool GetClosestPointsOnTwoLines(fw::Vector3& outClosest0, fw::Vector3& outClosest1,
                                         const fw::Vector3& inLinePoint0, const fw::Vector3& inLineVec0,
                                         const fw::Vector3& inLinePoint1, const fw::Vector3& inLineVec1);
  static fw::Vector3 GetCollisionVelocity(float inRes0, float inRes1, float inMass0, float inMass1,
                                          const fw::Vector3& inVel0, const fw::Vector3& inVel1);
  // A speed change per physics step, not a force.
  static float GetDragAccel(float inSpeed, float inDragCoefficient, float inFluidDensity, float inArea);
  // inBounce 0 removes the normal part of the velocity, 1 mirrors it.
  static fw::Vector3 GetGroundSlideVelocity(const fw::Vector3& inGroundNormal, const fw::Vector3& inVelocity,
                                            float inBounce);
  // Downhill in the ground plane; straight down on ground that faces down.
  static fw::Vector3 GetGroundDownSlopeNormal(const fw::Vector3& inGroundUp);
  static fw::Vector3 GetPointAlongLine(const std::vector<fw::Vector3>& inLinePoints, float inDis);
  // +1, -1 or 0: which side of the forward line the target lies, about inUp.
  static int GetSide(const fw::Vector3& inForward, const fw::Vector3& inPos, const fw::Vector3& inTargetPos,
                     const fw::Vector3& inUp);
  static float GetShakeOffset(float inTime, float inTimeElapsed, float inDis);
  static fw::Vector3 RotateVector(float inAngleAmount, const fw::Vector3& inVector, const fw::Vector3& inAxisVector);
  // Up along the ground normal, forward laid into the ground plane.
  static fw::Quaternion OrientToGround(const fw::Vector3& inGroundUp, const fw::Vector3& inForward,
                                       const fw::Vector3& inRight);
  static fw::Quaternion LerpRotationAxisSeperately(const fw::Quaternion& inStartRot,
                                                   const fw::Quaternion& inGoalRotation, float inDeltaTime,
                                                   float inPitchSpeed, float inYawSpeed, float inRollSpeed);
  // World position of a texture coordinate on the mesh; zero when no triangle covers it.
  static fw::Vector3 GetUVWorldPos(const fw::Mesh& inMesh, const fw::GameObject& inObject, float inU, float inV);
  // The same on one triangle, without the coverage test. Zero for a triangle that does not exist.
  static fw::Vector3 GetUVWorldPos(const fw::Mesh& inMesh, const fw::GameObject& inObject, int inTriangleIndex,
                                   float inU, float inV);

  // Colour, text and masks.
  static fw::Color GetColor(int inR, int inG, int inB, int inA);
  // A colour of an evenly spaced gradient.
  static fw::Color GetColor(const std::vector<fw::Color>& inColors, float inPercent);
  // 1234567 -> 1,234,567.
  static std::string GetComaSeperatedValue(std::string_view inString);
  static std::string GetFloatString(float inFloat, int inDecimalPlaces);
  // 1st, 2nd, 3rd, then th for everything else (11th, 21th).
  static std::string GetPlaceString(int inPlace);
  static int GetMask(int inMask);
  static int GetMaskInverse(int inMask);
  static float GetOrthoCamSizeForConstantWidth(float inIdealAspect, float inIdealSize, float inCurrentAspect);
  // 0..inCount-1 in random order (the last index always ends last).
  static std::vector<int> GetRandomIndexes(int inCount);
  // Adds a stamp image into a texture's colours in place, rows first, clipped at the right and bottom.
  static void StampTextureColors(std::vector<fw::Color>& inTextureColors, int inTextureWidth, int inTextureHeight,
                                 const std::vector<fw::Color>& inStampColors, int inStampWidth, int inStampHeight,
                                 int inX, int inY);

  // Engine chores.
  static void Shake(float inX, float inY, float inZ, float inT, fw::GameObject& inObject, const fw::Vector3& inBasePos,
                    fw::Space inSpace);
  // inChild under inParent, at the parent's world position and rotation.
  static void Parent(fw::GameObject& inParent, fw::GameObject& inChild);
  static void Cleanup();
  static void LoadScene(std::string_view inName);
  // The screen never sleeps; on the phones the frame rate target (none inside the editor). The
  // desktop's frame rate is the player's setting.
  static void MobileDefaults(int inFrameRate);
  // Clicks every button with VoButtonEvents under the point a headset looks at: the screen point of
  // just ahead of the camera (the main camera when none is given; nothing without one).
  static void VRClick(fw::Camera* inCamera = nullptr);
};

}  // namespace frostwake
