/*
 * Builds, combines and takes apart rotations, working on values with no shared state. Angles are
 * degrees at the interface and radians inside. Euler chains three AngleAxis turns, while
 * LookRotation makes a basis for FromBasis or falls back to FromToRotation. Slerp and
 * RotateTowards both end in SlerpUnclamped, the latter after measuring the gap with Angle.
 * Zero-length axes, directions and quaternions give the identity instead of a division by zero.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace fw {

// Holds for a unit quaternion only; the length is not checked or corrected here.
Vector3 Quaternion::operator*(const Vector3& v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Conjugate over squared length, so a non-unit input is inverted too: (0, 0, 0, 2) has n = 4 and
// gives w = 0.5.
Quaternion Quaternion::Inverse(const Quaternion& q) {
  float n = Dot(q, q);
  if (n < 1e-20f) return identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 a = axis.normalized();
  // An exact test works because normalized() returns exactly zero for a vector too short to have a
  // direction.
  if (a.sqrMagnitude() == 0.0f) return identity();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // The rightmost factor acts on a vector first, so the order of these products is the roll,
  // pitch, yaw order.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries needed for the yaw * pitch * roll order.
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float ex, ey, ez;
  // Rounding can push the sine of the pitch just past 1, where asin would return NaN.
  float s = Mathf::Clamp(-m12, -1.0f, 1.0f);
  ex = std::asin(s);
  if (std::fabs(s) < 0.9999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Near straight up or down, yaw and roll turn about the same line and only their combination
    // is known. Roll is set to 0 and yaw takes it: pitch 90, yaw 30, roll 10 reads back as about
    // (90, 20, 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  auto wrap = [](float r) {
    float d = r * Mathf::Rad2Deg;
    d = Mathf::Repeat(d, 360.0f);
    // Rounding may land on 360 itself, which would break the half-open range.
    return d >= 360.0f ? 0.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Matrix columns are r, u, f: m[row][col].
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // The branches pick a component that is well away from zero, since s is four times that
  // component and the others are divided by it. A half turn about x has trace -1 and m00 = 1, so s
  // = 4 and x = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  // Operand order sets the handedness: up (0,1,0) crossed with forward (0,0,1) gives right
  // (1,0,0).
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Up is parallel to forward: turn from the world forward, which keeps the result continuous.
    return FromToRotation(Vector3::forward(), f);
  }
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-7f) return identity();
  // Opposite vectors have a zero cross product, so a perpendicular axis is made from world right,
  // or from world up when a lies along right.
  if (d <= -1.0f + 1e-7f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine before normalising halves the angle without trigonometry. A zero input
  // vector leaves (0, 0, 0, 1), the identity.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float d = Dot(a, b);
  if (d < 0.0f) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close rotations make sin(theta) nearly zero, so a straight blend replaces the division below.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  // Angles under about 0.16 degrees read as exactly 0, which RotateTowards relies on to avoid
  // dividing by zero.
  if (d > 0.999999f) return 0.0f;
  return 2.0f * std::acos(Mathf::Min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // A 30 degree step across a 90 degree gap gives t = 1/3. The cap at 1 prevents overshoot; a
  // negative step turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace fw
