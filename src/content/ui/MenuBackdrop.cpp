#include "content/ui/MenuBackdrop.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/GpuBuffer.h"
#include "engine/render/GpuState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/VertexLayout.h"
#include "engine/scene/Time.h"

namespace frostwake::ui {
using namespace fw;

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
  vUv = aPos * 0.5 + 0.5;
  gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

// Every colour stays deep: text and buttons sit on top, and the brightest light is a soft glow. What
// is the same for every pixel (the lights' places, the horizon) comes in as uniforms, and the soft
// falloffs are rational rather than exponential: the menus run on software GL in places.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform float uTime;
uniform float uAspect;
uniform float uHorizon;
uniform float uMoonX;
uniform vec2 uGlow[3];
out vec4 oColor;
float soft(float x) { return 1.0 / (1.0 + x * x); }
void main() {
  float t = uTime;
  vec2 p = vec2(vUv.x * uAspect, vUv.y);
  vec3 col;
  if (vUv.y > uHorizon) {
    float h = (vUv.y - uHorizon) / (1.0 - uHorizon);
    col = mix(vec3(0.055, 0.125, 0.27), vec3(0.012, 0.03, 0.10), sqrt(h));
    float sway = sin(p.x * 1.6 + t * 0.11 + 1.4 * sin(p.x * 0.8 - t * 0.07));
    float ribbon = soft((h - 0.5 - 0.13 * sway) * 6.0);
    col += vec3(0.015, 0.085, 0.07) * ribbon * ribbon * (0.55 + 0.45 * sin(p.x * 2.7 - t * 0.35));
  } else {
    float d = (uHorizon - vUv.y) / uHorizon;
    col = mix(vec3(0.035, 0.085, 0.18), vec3(0.008, 0.025, 0.07), sqrt(d));
    // Swells crowd together towards the horizon and roll towards the viewer.
    float z = 1.0 / (d + 0.07);
    float w = sin(z * 2.4 - t * 0.8 + 0.9 * sin(p.x * 2.3 + z * 0.6 + t * 0.2));
    float crest = smoothstep(0.55, 1.0, w);
    col += vec3(0.008, 0.03, 0.05) * crest * (1.0 - 0.5 * d);
    // The moon's track on the water glitters on the crests.
    float path = soft((p.x - uMoonX) * 3.0 / (0.25 + d));
    col += vec3(0.05, 0.09, 0.12) * path * path * (0.25 + crest);
  }
  for (int i = 0; i < 3; ++i) {
    vec2 q = p - uGlow[i];
    float g = 1.0 / (1.0 + dot(q, q) * 9.0);
    col += vec3(0.025, 0.05, 0.075) * g * g;
  }
  oColor = vec4(col, 1.0);
}
)";

}  // namespace

class MenuBackdrop::Pass : public RenderPass {
 public:
  explicit Pass(Camera* inCamera) : mCamera(inCamera) {}

  void Draw(RenderSystem&, const RenderView& view) override {
    // Other cameras (a track's preview picture) keep their own background.
    if (!mCamera || view.camera != mCamera.get() || view.height <= 0) return;
    if (!mProgram.name()) {
      // One triangle that covers the viewport.
      const float corners[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
      mProgram.Link(kVertex, kFragment, "MenuBackdrop");
      mVertices.Fill(corners, sizeof(corners), GpuBuffer::Usage::kStatic);
      mLayout.Define(mVertices, {2});
    }
    gpu::SetDepth(gpu::DepthTest::kOff, false);
    gpu::SetBlend(gpu::Blend::kOff);
    mProgram.Use();
    const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
    // Wrapped so the float keeps its precision in a game left open for days.
    const float t = static_cast<float>(std::fmod(Time::unscaledTime(), 3600.0));
    mProgram.SetFloat("uTime", t);
    mProgram.SetFloat("uAspect", aspect);
    mProgram.SetFloat("uHorizon", 0.34f + 0.006f * std::sin(t * 0.23f));
    mProgram.SetFloat("uMoonX", (0.62f + 0.08f * std::sin(t * 0.04f)) * aspect);
    const char* glows[] = {"uGlow[0]", "uGlow[1]", "uGlow[2]"};
    for (int i = 0; i < 3; ++i) {
      const float k = static_cast<float>(i);
      mProgram.SetVector2(glows[i], {(0.5f + 0.42f * std::sin(t * 0.045f + k * 2.1f)) * aspect,
                                     0.66f + 0.18f * std::cos(t * 0.037f + k * 1.7f)});
    }
    mLayout.Draw(VertexLayout::Primitive::kTriangles, 0, 3);
    VertexLayout::Unbind();
  }

  void ReleaseGpu() override {
    mLayout.Release();
    mVertices.Release();
    mProgram.Release();
  }

 private:
  WeakRef<Camera> mCamera;
  ShaderProgram mProgram;
  GpuBuffer mVertices;
  VertexLayout mLayout;
};

MenuBackdrop::MenuBackdrop() = default;

MenuBackdrop::~MenuBackdrop() { Detach(); }

void MenuBackdrop::OnEnable() { Attach(); }

void MenuBackdrop::OnDisable() { Detach(); }

void MenuBackdrop::Update() {
  if (RenderSystem::Current() != mRenderer) Attach();
}

void MenuBackdrop::Attach() {
  RenderSystem* renderer = RenderSystem::Current();
  if (renderer == mRenderer) return;
  Detach();
  if (!renderer) return;
  if (!mPass) mPass = std::make_unique<Pass>(GetComponent<Camera>());
  renderer->AddPass(mPass.get(), RenderStage::kBackground);
  mRenderer = renderer;
}

void MenuBackdrop::Detach() {
  // Only the renderer still running is asked; one that went away took its list of passes with it.
  if (mRenderer && RenderSystem::Current() == mRenderer) mRenderer->RemovePass(mPass.get());
  mRenderer = nullptr;
}

}  // namespace frostwake::ui
