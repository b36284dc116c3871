/*
 * A set of static helpers for geometry, colours, number text and small scene tasks. Most compute a
 * result from their arguments alone; the exceptions read the physics step, draw random numbers,
 * move objects, or change scene, screen and input state. Both GetUVWorldPos overloads go through
 * TriangleIndices, then UvWeights, which rests on the signed area from GetArea2DTriangle. Shaking
 * takes its curve from VoMathFx::Bounce, and several vector helpers expect unit-length directions
 * without checking for them.
 */
#include "game/util/VoUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/Mesh.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/core/VoButtonEvents.h"
#include "game/util/CatmullRom.h"
#include "game/util/NumberText.h"
#include "game/util/VoMathFx.h"

namespace frostwake {
using namespace fw;
namespace {

// Barycentric weights of p in the texture triangle; false when its area is 0.
bool UvWeights(const Vector2& t1, const Vector2& t2, const Vector2& t3, const Vector2& p, float& a1, float& a2,
               float& a3) {
  const float area = VoUtil::GetArea2DTriangle(t1, t2, t3);
  if (area == 0.0f) return false;
  // Each weight is the signed area of p with the two other corners over the whole area. The
  // winding cancels out, the weights sum to 1, and a negative one means p lies outside.
  a1 = VoUtil::GetArea2DTriangle(t2, t3, p) / area;
  a2 = VoUtil::GetArea2DTriangle(t3, t1, p) / area;
  a3 = VoUtil::GetArea2DTriangle(t1, t2, p) / area;
  return true;
}

bool TriangleIndices(const Mesh& mesh, int triangle, int& i1, int& i2, int& i3) {
  // Tests the last of the three entries: triangle 2 uses entries 6 to 8, so the list needs at
  // least 9.
  if (triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= mesh.triangles.size()) return false;
  const size_t base = static_cast<size_t>(triangle) * 3;
  i1 = mesh.triangles[base];
  i2 = mesh.triangles[base + 1];
  i3 = mesh.triangles[base + 2];
  // An index must fit both arrays, because uv may be shorter than vertices.
  auto ok = [&](int i) {
    return i >= 0 && static_cast<size_t>(i) < mesh.vertices.size() && static_cast<size_t>(i) < mesh.uv.size();
  };
  return ok(i1) && ok(i2) && ok(i3);
}

}  // namespace

// The area is signed: (0,0), (1,0), (0,1) gives 0.5, and swapping two corners gives -0.5.
// UvWeights depends on that sign.
float VoUtil::GetArea2DTriangle(const Vector2& p1, const Vector2& p2, const Vector2& p3) {
  const Vector2 a = p1 - p3;
  const Vector2 b = p2 - p3;
  return (a.x * b.y - a.y * b.x) * 0.5f;
}

float VoUtil::GetAngleBetweenTwoPoints(const GameObject& inObject0, const GameObject& inObject1) {
  const Vector3 diff = inObject1.transform().position() - inObject0.transform().position();
  const Vector3 v = inObject1.transform().InverseTransformPoint(diff);
  return std::atan2(v.y, v.x) * 57.29578f;
}

Vector3 VoUtil::GetBezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float inT) {
  // Clamped, so the curve stops at p0 and p2. At 0.5 the weights are 0.25, 0.5 and 0.25.
  const float t = Mathf::Clamp01(inT);
  const float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 VoUtil::GetCatmullRomPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                   float t) {
  return CatmullRom(t, p0, p1, p2, p3);
}

Vector3 VoUtil::GetClosestPointOnLine(const Vector3& p0, const Vector3& p1, const Vector3& q) {
  const Vector3 dir = (p1 - p0).normalized();
  // The distance from p0 along the line to the foot of q. For p0 at x = 0, p1 at x = 4 and q at x
  // = 6 it is 6, beyond the segment, so p1 is returned.
  const float d = Vector3::Dot(dir, q - p0);
  if (d <= 0.0f) return p0;
  if ((p1 - p0).magnitude() <= d) return p1;
  return p0 + dir * d;
}

// Treats both lines as endless, each a point plus a multiple of its direction. The directions need
// not be of unit length, since a and e carry their squared lengths.
bool VoUtil::GetClosestPointsOnTwoLines(Vector3& c0, Vector3& c1, const Vector3& p0, const Vector3& d0,
                                        const Vector3& p1, const Vector3& d1) {
  c0 = Vector3::zero();
  c1 = Vector3::zero();
  const float a = Vector3::Dot(d0, d0);
  const float b = Vector3::Dot(d0, d1);
  const float e = Vector3::Dot(d1, d1);
  const float den = a * e - b * b;
  // Zero for parallel lines or a zero direction, where no single pair of closest points exists;
  // both outputs then stay at the origin.
  if (den == 0.0f) return false;
  const Vector3 r = p0 - p1;
  const float c = Vector3::Dot(d0, r);
  const float f = Vector3::Dot(d1, r);
  const float s = (b * f - c * e) / den;
  const float t = (a * f - c * b) / den;
  c0 = p0 + d0 * s;
  c1 = p1 + d1 * t;
  return true;
}

Vector3 VoUtil::GetCollisionVelocity(float /*inRes0*/, float inRes1, float inMass0, float inMass1, const Vector3& v0,
                                     const Vector3& v1) {
  // The new velocity of body 0. With equal masses, v0 = 2 and v1 = 0, an inRes1 of 1 stops it and
  // 0 leaves it at the shared velocity 1. The masses must not sum to zero.
  return ((v1 - v0) * (inRes1 * inMass1) + v0 * inMass0 + v1 * inMass1) / (inMass0 + inMass1);
}

float VoUtil::GetDragAccel(float inSpeed, float inDragCoefficient, float inFluidDensity, float inArea) {
  // Already multiplied by the fixed time step, so the caller must not scale by it again. Speed is
  // squared, which loses its sign; the caller supplies the direction.
  return inFluidDensity * 0.5f * inSpeed * inSpeed * inDragCoefficient * inArea * Time::fixedDeltaTime();
}

Vector3 VoUtil::GetGroundSlideVelocity(const Vector3& n, const Vector3& v, float inBounce) {
  // Takes out the part of v along n and adds it back reversed, scaled by inBounce. With n straight
  // up and v = (3, -2, 0), a bounce of 0 gives (3, 0, 0) and 0.5 gives (3, 1, 0). n must be of
  // unit length.
  return v - n * ((inBounce + 1.0f) * Vector3::Dot(n, v));
}

Vector3 VoUtil::GetGroundDownSlopeNormal(const Vector3& up) {
  // Walls and overhangs have no slope to run down, so the answer is straight down.
  if (up.y <= 0.0f) return Vector3::down();
  // The double cross product lays the down vector into the ground plane: up (0.6, 0.8, 0) gives
  // (0.8, -0.6, 0). On level ground the product is zero before normalising, as no direction is
  // downhill.
  return Vector3::Cross(Vector3::Cross(up, Vector3::down()), up).normalized();
}

Vector3 VoUtil::GetPointAlongLine(const std::vector<Vector3>& points, float inDis) {
  if (points.size() < 2) return Vector3::zero();
  float dis = inDis;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const float length = Vector3::Distance(points[i], points[i + 1]);
    // With points at x = 0, 3 and 5, a distance of 4 uses up the first 3 and goes 1/2 of the way
    // along the next segment, to x = 4. For a distance of 0 or more, a zero-length segment fails
    // the test, so it is never divided by.
    if (dis < length) return Vector3::LerpUnclamped(points[i], points[i + 1], dis / length);
    dis -= length;
  }
  // Distances at or past the end stop at the last point.
  return points.back();
}

int VoUtil::GetSide(const Vector3& inForward, const Vector3& inPos, const Vector3& inTargetPos, const Vector3& inUp) {
  // With forward +z and up +y, a target towards +x gives 1 and one towards -x gives -1. Straight
  // ahead and straight behind both give 0.
  const float d = Vector3::Dot(Vector3::Cross(inForward, inTargetPos - inPos), inUp);
  return d > 0.0f ? 1 : (d < 0.0f ? -1 : 0);
}

float VoUtil::GetShakeOffset(float inTime, float inTimeElapsed, float inDis) {
  // Progress is clamped, so once inTime has passed the offset stays at the curve's end value.
  // inTime must be above zero.
  return inDis * VoMathFx::Bounce(Mathf::Clamp01(inTimeElapsed / inTime));
}

Vector3 VoUtil::RotateVector(float inAngleAmount, const Vector3& inVector, const Vector3& inAxisVector) {
  // No turn returns the vector exactly, without rounding from the quaternion.
  if (inAngleAmount == 0.0f) return inVector;
  return Quaternion::AngleAxis(inAngleAmount, inAxisVector) * inVector;
}

Quaternion VoUtil::OrientToGround(const Vector3& up, const Vector3& inForward, const Vector3& inRight) {
  // A forward that lies along up would make the cross product below zero, so it is first tipped 10
  // degrees about inRight.
  Vector3 forward = inForward;
  if (forward == up)
    forward = RotateVector(10.0f, forward, inRight);
  else if (forward == -up)
    forward = RotateVector(-10.0f, forward, inRight);
  // The part of forward that lies in the ground plane, which keeps the heading while up becomes
  // the normal.
  const Vector3 laid = Vector3::Cross(Vector3::Cross(up, forward), up);
  return Quaternion::LookRotation(laid, up);
}

Quaternion VoUtil::LerpRotationAxisSeperately(const Quaternion& inStartRot, const Quaternion& inGoalRotation, float dt,
                                              float inPitchSpeed, float inYawSpeed, float inRollSpeed) {
  const Vector3 a = inStartRot.eulerAngles();
  const Vector3 b = inGoalRotation.eulerAngles();
  // Each axis has its own blend factor: dt 0.02 with a pitch speed of 5 goes a tenth of the way in
  // pitch on this call.
  return Quaternion::Euler(Mathf::LerpAngle(a.x, b.x, dt * inPitchSpeed), Mathf::LerpAngle(a.y, b.y, dt * inYawSpeed),
                           Mathf::LerpAngle(a.z, b.z, dt * inRollSpeed));
}

Vector3 VoUtil::GetUVWorldPos(const Mesh& inMesh, const GameObject& inObject, float inU, float inV) {
  // Pulled slightly inside the 0..1 square, so that rounding does not drop a coordinate lying
  // exactly on the border.
  const Vector2 p(Mathf::Clamp(inU, 0.00001f, 0.99999f), Mathf::Clamp(inV, 0.00001f, 0.99999f));
  for (int tri = 0; tri < inMesh.triangleCount(); ++tri) {
    int i1, i2, i3;
    if (!TriangleIndices(inMesh, tri, i1, i2, i3)) continue;
    float a1, a2, a3;
    if (!UvWeights(inMesh.uv[i1], inMesh.uv[i2], inMesh.uv[i3], p, a1, a2, a3)) continue;
    // Outside this triangle. Where triangles overlap in texture space, the first in mesh order
    // wins.
    if (a1 < 0.0f || a2 < 0.0f || a3 < 0.0f) continue;
    const Vector3 local = inMesh.vertices[i1] * a1 + inMesh.vertices[i2] * a2 + inMesh.vertices[i3] * a3;
    return inObject.transform().TransformPoint(local);
  }
  // No triangle covers the coordinate; the caller cannot tell this from a real hit at the origin.
  return Vector3::zero();
}

Vector3 VoUtil::GetUVWorldPos(const Mesh& inMesh, const GameObject& inObject, int inTriangleIndex, float inU,
                              float inV) {
  int i1, i2, i3;
  if (!TriangleIndices(inMesh, inTriangleIndex, i1, i2, i3)) return Vector3::zero();
  const Vector2 p(Mathf::Clamp(inU, 0.00001f, 0.99999f), Mathf::Clamp(inV, 0.00001f, 0.99999f));
  float a1, a2, a3;
  if (!UvWeights(inMesh.uv[i1], inMesh.uv[i2], inMesh.uv[i3], p, a1, a2, a3)) return Vector3::zero();
  // There is no inside test here, so a coordinate outside the triangle gives a point extrapolated
  // on its plane.
  const Vector3 local = inMesh.vertices[i1] * a1 + inMesh.vertices[i2] * a2 + inMesh.vertices[i3] * a3;
  return inObject.transform().TransformPoint(local);
}

Color VoUtil::GetColor(int inR, int inG, int inB, int inA) {
  return Color(static_cast<float>(inR) * kColor255Multiplier, static_cast<float>(inG) * kColor255Multiplier,
               static_cast<float>(inB) * kColor255Multiplier, static_cast<float>(inA) * kColor255Multiplier);
}

Color VoUtil::GetColor(const std::vector<Color>& inColors, float inPercent) {
  const int n = static_cast<int>(inColors.size());
  if (n == 0) return Color::white();
  if (n == 1) return inColors[0];
  // The colours are evenly spaced: three of them give a step of 0.5, so 0.75 falls halfway between
  // the second and third.
  const float step = 1.0f / static_cast<float>(n - 1);
  float percent = inPercent;
  if (percent > static_cast<float>(n) * step) percent = static_cast<float>(n) * step;
  for (int i = 0; i < n; ++i) {
    if (percent <= static_cast<float>(i + 1) * step) {
      // The last colour has none after it, so the pair moves back by one to keep lo + 1 inside the
      // list.
      const int lo = i == n - 1 ? n - 2 : i;
      const float t = (percent - static_cast<float>(i) * step) / step;
      return Color::Lerp(inColors[lo], inColors[lo + 1], t);
    }
  }
  // Reached only when percent is NaN, for which each comparison above is false.
  return Color::white();
}

std::string VoUtil::GetComaSeperatedValue(std::string_view inString) {
  // A comma before every group of three from the right, built front to back.
  std::string out;
  out.reserve(inString.size() + inString.size() / 3);
  for (size_t i = 0; i < inString.size(); ++i) {
    // Counts the characters still to come: in "1234567" a comma goes in before the 2 and the 5.
    // Every character counts, so the input should be digits only.
    if (i > 0 && (inString.size() - i) % 3 == 0) out += ',';
    out += inString[i];
  }
  return out;
}

std::string VoUtil::GetFloatString(float inFloat, int inDecimalPlaces) {
  std::string text = FloatText(inFloat);
  const size_t dot = text.find('.');
  if (dot != std::string::npos && inDecimalPlaces >= 0 && dot + static_cast<size_t>(inDecimalPlaces) < text.size())
    text.resize(dot + static_cast<size_t>(inDecimalPlaces));
  return text;
}

std::string VoUtil::GetPlaceString(int inPlace) {
  const char* suffix = inPlace == 1 ? "st" : inPlace == 2 ? "nd" : inPlace == 3 ? "rd" : "th";
  return std::to_string(inPlace) + suffix;
}

// The count is kept to 0..31, so 32 gives the same bit as 0, and the shift is unsigned so that bit
// 31 is well defined.
int VoUtil::GetMask(int inMask) { return static_cast<int>(1u << (static_cast<unsigned>(inMask) & 31u)); }

// Takes a finished mask, not a bit number: 32 becomes every bit except bit 5.
int VoUtil::GetMaskInverse(int inMask) { return ~inMask; }

float VoUtil::GetOrthoCamSizeForConstantWidth(float inIdealAspect, float inIdealSize, float inCurrentAspect) {
  // Keeps width, which is size times aspect, constant: an ideal aspect of 1.5 and size of 6 become
  // size 9 at aspect 1.
  return inIdealAspect * inIdealSize * 2.0f / inCurrentAspect * 0.5f;
}

std::vector<int> VoUtil::GetRandomIndexes(int inCount) {
  std::vector<int> out;
  if (inCount <= 0) return out;
  std::vector<int> work(static_cast<size_t>(inCount));
  for (int i = 0; i < inCount; ++i) work[static_cast<size_t>(i)] = i;
  out.reserve(work.size());
  while (!work.empty()) {
    // The upper end is excluded and one short, so the last entry waits until it is alone.
    const int pick = Random::Range(0, static_cast<int>(work.size()) - 1);
    out.push_back(work[static_cast<size_t>(pick)]);
    // Removing the picked entry is what makes each index come out exactly once.
    work.erase(work.begin() + pick);
  }
  return out;
}

void VoUtil::StampTextureColors(std::vector<Color>& tex, int tw, int th, const std::vector<Color>& stamp, int sw,
                                int sh, int inX, int inY) {
  // Out-of-range input would write outside the texture: refuse it instead.
  if (inX < 0 || inY < 0 || tw < 0 || th < 0 || sw < 0 || sh < 0 ||
      tex.size() < static_cast<size_t>(tw) * static_cast<size_t>(th) ||
      stamp.size() < static_cast<size_t>(sw) * static_cast<size_t>(sh)) {
    LogError("VoUtil: StampTextureColors: the stamp or texture does not match its size");
    return;
  }
  // Cuts off what hangs over the far edge: a stamp 4 wide at x = 8 in a texture 10 wide shows 2
  // columns. A stamp wholly past the edge gives zero or less, and the loops do nothing.
  const int visibleW = sw - std::max(0, inX + sw - tw);
  const int visibleH = sh - std::max(0, inY + sh - th);
  for (int y = 0; y < visibleH; ++y)
    for (int x = 0; x < visibleW; ++x) {
      const Color& s = stamp[static_cast<size_t>(y * sw + x)];
      Color& t = tex[static_cast<size_t>((inY + y) * tw + inX + x)];
      // Colour is added in proportion to the stamp's alpha and is not capped, so repeated stamps
      // can pass 1.
      t.r += s.r * s.a;
      t.g += s.g * s.a;
      t.b += s.b * s.a;
      t.a += s.a;
    }
}

void VoUtil::Shake(float inX, float inY, float inZ, float inT, GameObject& inObject, const Vector3& inBasePos,
                   Space inSpace) {
  const float b = VoMathFx::Bounce(inT);
  // Offsets start from the base position, not the current one, so repeated calls do not drift.
  Vector3 p = inBasePos;
  if (inX != 0.0f) p.x += b * inX;
  if (inY != 0.0f) p.y += b * inY;
  if (inZ != 0.0f) p.z += b * inZ;
  if (inSpace == Space::kSelf)
    inObject.transform().SetLocalPosition(p);
  else
    inObject.transform().SetPosition(p);
}

void VoUtil::Parent(GameObject& inParent, GameObject& inChild) {
  inChild.transform().SetParent(&inParent.transform());
  // Set after the reparenting, so the child lands on the parent's pose wherever it was before.
  inChild.transform().SetPositionAndRotation(inParent.transform().position(), inParent.transform().rotation());
}

void VoUtil::Cleanup() {
  // Assets are shared and freed with their last user, and there is no collector to run: nothing to do.
}

void VoUtil::LoadScene(std::string_view inName) { SceneManager::LoadScene(inName); }

void VoUtil::VRClick(Camera* inCamera) {
  Camera* camera = inCamera ? inCamera : Camera::main();
  if (!camera) return;
  const Transform& t = camera->transform();
  // Just ahead of the eye: the middle of what the headset looks at.
  Vector3 screen = camera->WorldToScreenPoint(t.position() + t.forward() * 0.01f);
  PointerEventData e;
  e.position = {screen.x, screen.y};
  // Press and release share one point, which makes this a click without a drag.
  e.pressPosition = e.position;
  e.camera = camera;
  // Each hit carrying VoButtonEvents is clicked, not just the first.
  for (const UiRaycastResult& hit : UiSystem::Raycast(e.position))
    if (VoButtonEvents* button = hit.gameObject->GetComponent<VoButtonEvents>()) button->OnPointerClick(e);
}

// Sleep is disallowed on every platform, while the frame target changes only on mobile ones, where
// the editor ignores inFrameRate.
void VoUtil::MobileDefaults(int inFrameRate) {
  Screen::SetSleepAllowed(false);
  // A phone holds its target to save the battery; a desktop keeps the player's own setting.
  if (Application::isMobilePlatform()) Application::SetTargetFrameRate(Application::isEditor() ? -1 : inFrameRate);
}

}  // namespace frostwake
