/*
 * Builds transform and projection matrices, and multiplies, inverts and applies them to points and
 * directions. The builders start from the identity that a default Matrix4x4 holds and write only
 * the cells that differ. Vectors are columns, so translation sits in the last column and the
 * right-hand factor of a product acts first. Results go into a new matrix, leaving the operands
 * untouched.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace fw {

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
  Matrix4x4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& qIn) {
  // The formulas below hold only for unit quaternions; another length would mix scale into the
  // rotation. For 90 degrees about z, zz and wz are both 0.5, so r(0, 0) is 0, r(1, 0) is 1 and
  // the x axis turns to +y.
  Quaternion q = qIn.normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r(0, 0) = 1 - 2 * (yy + zz);
  r(0, 1) = 2 * (xy - wz);
  r(0, 2) = 2 * (xz + wy);
  r(1, 0) = 2 * (xy + wz);
  r(1, 1) = 1 - 2 * (xx + zz);
  r(1, 2) = 2 * (yz - wx);
  r(2, 0) = 2 * (xz - wy);
  r(2, 1) = 2 * (yz + wx);
  r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

// Equals Translate(t) * Rotate(q) * Scale(s) without the two products: a point is scaled, then
// rotated, then moved. Scaling on the right multiplies whole columns of the rotation, hence s.x on
// column 0 in every row.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Left-handed view space (+z into the screen) to OpenGL clip space.
  float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // Together with the next cell this maps zNear to -1 and zFar to 1 after the divide. With 1 and 3
  // the cells are 2 and -3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over w = 3. The planes
  // must differ, or the division is by zero.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  // Copies view z into w, which makes the later divide shrink distant things. The identity's 1 in
  // the corner must then be cleared, or w would be z + 1.
  r(3, 2) = 1.0f;
  r(3, 3) = 0.0f;
  return r;
}

// Maps each range linearly onto [-1, 1] and leaves w at 1. Depth grows with +z as in Perspective:
// n = 1 and f = 3 give z - 2, so 1 becomes -1 and 3 becomes 1. Each pair of limits must differ.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  r(0, 0) = 2.0f / (rt - l);
  r(1, 1) = 2.0f / (t - b);
  r(2, 2) = 2.0f / (f - n);
  r(0, 3) = -(rt + l) / (rt - l);
  r(1, 3) = -(t + b) / (t - b);
  r(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += (*this)(i, k) * o(k, j);
      r(i, j) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  Vector4 r;
  for (int i = 0; i < 4; ++i) r[i] = m[i * 4] * v.x + m[i * 4 + 1] * v.y + m[i * 4 + 2] * v.z + m[i * 4 + 3] * v.w;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r(i, j) = (*this)(j, i);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion; a singular matrix gives all zeros.
  const float* a = m;
  float inv[16];
  // The cofactors are stored already transposed: inv[4] belongs to row 0, column 1 of the source.
  // That is why the determinant below pairs a[1] with inv[4].
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // An exact test, so a nearly singular matrix still gets divided and yields very large values.
  // Scale(0, 1, 1) lands here; for Scale(2, 4, 5) the determinant is 40 and inv[0] is 20, giving
  // 0.5.
  if (det == 0.0f) {
    for (float& v : r.m) v = 0.0f;
    return r;
  }
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = (*this) * Vector4(p, 1.0f);
  // With a Perspective matrix w is the view z, so a point in the camera's own plane has w = 0 and
  // comes back undivided.
  if (r.w != 0.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return r.xyz();
}

// Ignores the bottom row, so it agrees with MultiplyPoint only when that row is 0, 0, 0, 1, as in
// TRS but not in Perspective.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
          m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

// Scale still applies, so a unit direction may come back with another length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
          m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

}  // namespace fw
