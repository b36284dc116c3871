#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace fw {

// 4x4 matrix acting on column vectors: p' = M * p. Stored row by row.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& operator()(int row, int col) { return m[row * 4 + col]; }
  float operator()(int row, int col) const { return m[row * 4 + col]; }

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(const Vector3& t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& s);
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s);
  // Camera projections into clip space with z in [-1, 1] (OpenGL).
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;

  Vector3 MultiplyPoint(const Vector3& p) const;     // with the projective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine only
  Vector3 MultiplyVector(const Vector3& v) const;    // no translation
  Vector3 GetPosition() const { return {m[3], m[7], m[11]}; }
};

}  // namespace fw
