#include "engine/render/ParticleRenderer.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace fw {

ParticleRenderer::ParticleRenderer() {
  mProgram = LinkShaderProgram(shaders::kLineVertex, shaders::kLineFragment, "ParticleRenderer");
  mViewProjection = glGetUniformLocation(mProgram, "uViewProjection");
  glGenVertexArrays(1, &mVao);
  glGenBuffers(1, &mVbo);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() { ReleaseGpu(); }

void ParticleRenderer::ReleaseGpu() {
  if (mVbo) glDeleteBuffers(1, &mVbo);
  if (mVao) glDeleteVertexArrays(1, &mVao);
  if (mProgram) glDeleteProgram(mProgram);
  mVbo = mVao = mProgram = 0;
}

void ParticleRenderer::Draw(RenderSystem& renderer, const RenderView& view) {
  World* world = World::Current();
  if (!world || !mProgram || !view.camera) return;
  const Camera& camera = *view.camera;
  Vector3 right = camera.transform().right(), up = camera.transform().up();
  std::vector<float> data;
  for (ParticleSystem* ps : world->FindObjectsOfType<ParticleSystem>()) {
    if (!((camera.cullingMask >> (ps->gameObject()->layer() & 31)) & 1)) continue;
    for (const Particle& p : ps->particles()) {
      Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      const Vector3 corners[6] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                  p.position - r - u, p.position + r + u, p.position + r - u};
      for (const Vector3& c : corners)
        data.insert(data.end(), {c.x, c.y, c.z, p.color.r, p.color.g, p.color.b, p.color.a});
    }
  }
  if (data.empty()) return;
  glUseProgram(mProgram);
  glUniformMatrix4fv(mViewProjection, 1, GL_TRUE, view.viewProjection.m);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(mVao);
  glBindBuffer(GL_ARRAY_BUFFER, mVbo);
  glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / 7));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  renderer.CountDrawCall();
}

}  // namespace fw
