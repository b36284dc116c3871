/*
 * Chooses cameras and converts points between world, viewport and screen. Viewport space is the
 * hub: the world-to-screen conversions and the screen rays are chained through it. pixelRect feeds
 * aspect, which shapes the projection, so a change of target or rect shows in the next call;
 * nothing is cached here. The z of a viewport or screen point stays the distance along the view,
 * which is what lets it be turned back into a world point.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace fw {

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  // Asked many times a frame: the kept list, not a copy.
  const std::vector<Camera*>& all = world->ObjectsOfType<Camera>();
  for (Camera* c : all)
    if (c->gameObject()->tag() == "MainCamera") return c;
  return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::allCameras() {
  World* world = World::Current();
  if (!world) return {};
  std::vector<Camera*> all = world->FindObjectsOfType<Camera>();
  // Stable, so cameras of equal depth keep the order of the list.
  std::stable_sort(all.begin(), all.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return all;
}

Vector2 Camera::TargetSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
  Vector2 size = TargetSize();
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // The edges are clamped, not the size: x -0.25 with width 1 gives edges 0 and 0.75, so 600
  // pixels of an 800 pixel target.
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rectangle gives 1, so the projection never divides by a zero height.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so a scaled camera object does not distort view distances.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // A size of 5 at aspect 1.5 spans -7.5 to 7.5 across and -5 to 5 up.
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  float w = clip.w != 0.0f ? clip.w : 1e-6f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  // An empty rectangle maps to 0 instead of dividing by its size.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  // Undoes the 0.5 scale and shift of WorldToViewportPoint: 0.75 becomes 0.5, and the centre 0.5
  // becomes 0.
  float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, v.z};
  } else {
    // Half the view's height at distance 1: 60 degrees gives tan 30, about 0.577, so 5.77 at z 10.
    float halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    view = {nx * halfH * aspect() * v.z, ny * halfH * v.z, v.z};
  }
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // Orthographic rays all run along forward; perspective ones spread, so the direction comes from
  // a second point one unit deeper.
  Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) return Ray(nearPoint, transform().forward());
  Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
  return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace fw
