#pragma once
// A small world with a hidden window and the renderer, for tests that look at pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/EngineState.h"
#include "support/RenderFixture.h"

namespace fw::test {

// An axis-aligned cube of the given size centred on the origin, faces wound clockwise from outside.
inline MeshPtr MakeCube(float size = 1.0f) {
  auto m = std::make_shared<Mesh>();
  float h = size * 0.5f;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes across the face with v x u = n, so the corners below run clockwise seen from outside.
    Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 v = Vector3::Cross(u, n);
    int base = m->vertexCount();
    m->vertices.push_back((n - u - v) * h);
    m->vertices.push_back((n - u + v) * h);
    m->vertices.push_back((n + u + v) * h);
    m->vertices.push_back((n + u - v) * h);
    for (int i = 0; i < 4; ++i) m->normals.push_back(n);
    m->uv.insert(m->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

// A quad in the XY plane facing -z (towards a camera looking along +z), uv (0,0) at the lower left.
inline MeshPtr MakeQuad(float size = 1.0f) {
  auto m = std::make_shared<Mesh>();
  float h = size * 0.5f;
  m->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
  m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  m->triangles = {0, 1, 2, 0, 2, 3};
  m->RecalculateNormals();
  return m;
}

class RenderScene : public ::testing::Test {
 public:
  static constexpr int kWidth = 160, kHeight = 120;

 protected:
  void SetUp() override {
    testsupport::ResetEngineState();
    if (!render.Open(kWidth, kHeight)) GTEST_SKIP() << render.whyNot();
    World::SetCurrent(&world);
    render.AttachTo(loop);
  }

  void TearDown() override {
    if (!render.isOpen()) return;
    loop.Shutdown();
    render.Close();
    World::SetCurrent(nullptr);
  }

  Camera* AddCamera(const Vector3& position, const Vector3& lookAt = Vector3::zero()) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    go->transform().LookAt(lookAt);
    return go->AddComponent<Camera>();
  }

  MeshRenderer* AddMesh(const std::string& name, MeshPtr mesh, MaterialPtr material,
                        const Vector3& position = Vector3::zero()) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    return go->AddComponent<MeshRenderer>(std::move(material));
  }

  Texture2DPtr Frame() { return render.Frame(); }

  testsupport::RenderFixture render;
  World world;
  GameLoop loop{world};
};

// Whether two colours agree to within a few steps of 255.
inline ::testing::AssertionResult Near(Color32 actual, Color expected, int tolerance = 3) {
  Color32 e = Color32::FromColor(expected);
  auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
  if (off(actual.r, e.r) || off(actual.g, e.g) || off(actual.b, e.b))
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << ") expected (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace fw::test
