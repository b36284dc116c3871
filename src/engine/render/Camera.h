#pragma once
// A view into the world. Screen points are in pixels from the lower-left corner of the screen (or of
// the target texture), with z the distance in front of the camera in world units. Viewport points
// run from (0, 0) to (1, 1) over the camera's rectangle.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

namespace fw {

enum class CameraClearFlags { kSolidColor, kDepth, kNothing };

class Camera : public Component {
 public:
  static constexpr Color kSkyColor{0.56f, 0.74f, 0.92f, 1.0f};

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units
  Color backgroundColor = kSkyColor;
  CameraClearFlags clearFlags = CameraClearFlags::kSolidColor;
  Rect rect{0, 0, 1, 1};  // normalised viewport on the target
  float depth = 0.0f;     // cameras draw in increasing depth
  int cullingMask = ~0;   // layers drawn
  RenderTexturePtr targetTexture;

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when there is none.
  static Camera* main();
  // Enabled cameras in drawing order (depth, then scene order).
  static std::vector<Camera*> allCameras();

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // World to the camera's left-handed view space (+z forward), and view space to clip space.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

 private:
  Vector2 TargetSize() const;
};

}  // namespace fw
