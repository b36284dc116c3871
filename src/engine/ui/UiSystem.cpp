#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/GpuBuffer.h"
#include "engine/render/GpuState.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/VertexLayout.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFocus.h"

namespace fw {
namespace {

std::vector<PointerHandler*> HandlersOf(GameObject* g) {
  std::vector<PointerHandler*> out;
  if (!g || !g->IsAlive()) return out;
  for (PointerHandler* h : g->GetComponents<PointerHandler>())
    if (h->isActiveAndEnabled()) out.push_back(h);
  return out;
}

GameObject* HandlerObject(GameObject* g) {
  for (; g; g = g->parent())
    if (!HandlersOf(g).empty()) return g;
  return nullptr;
}

template <class Fn>
void Send(GameObject* target, Fn fn) {
  for (PointerHandler* h : HandlersOf(target)) fn(*h);
}

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

}  // namespace

struct UiSystem::Gpu {
  ShaderProgram program;
  GpuBuffer vertices;
  VertexLayout layout;
};

UiSystem::UiSystem() { UiFocus::Reset(); }

UiSystem::~UiSystem() {
  UiFocus::Reset();
  if (mRenderer && RenderSystem::Current() == mRenderer) {
    mRenderer->RemoveOverlay(this);
    ReleaseGpu();
  }
}

std::vector<UiQuad> UiSystem::CollectQuads() {
  std::vector<UiQuad> quads;
  for (Canvas* c : Canvas::RootCanvases())
    for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>())
      if (g->isActiveAndEnabled()) g->Populate(quads);
  UiFocus::AddHighlight(quads);
  return quads;
}

std::vector<UiRaycastResult> UiSystem::Raycast(Vector2 p) {
  std::vector<UiRaycastResult> hits;
  for (Canvas* c : Canvas::RootCanvases())
    for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>())
      if (g->raycastTarget && g->isActiveAndEnabled() && g->screenRect().Contains(p))
        hits.push_back({g->gameObject(), g, c});
  // Drawn last is on top.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* UiSystem::HandlerAt(Vector2 p) {
  std::vector<UiRaycastResult> hits = Raycast(p);
  return hits.empty() ? nullptr : HandlerObject(hits.front().gameObject);
}

PointerEventData UiSystem::MakeEvent(int id, Vector2 pos, GameObject* target) const {
  PointerEventData e;
  e.pointerId = id;
  e.position = pos;
  auto it = mPointers.find(id);
  if (it != mPointers.end()) {
    e.pressPosition = it->second.pressPosition;
    e.delta = pos - it->second.lastPosition;
  }
  if (target)
    if (Canvas* c = target->GetComponentInParent<Canvas>()) e.camera = c->worldCamera;
  return e;
}

GameObject* UiSystem::focused() { return UiFocus::focused(); }

void UiSystem::PointerDown(int id, Vector2 pos, GameObject* target) {
  PointerState& s = mPointers[id];
  s.down = true;
  s.pressPosition = pos;
  s.lastPosition = pos;
  s.press = target;
  if (id != PointerEventData::kMouseId && target != s.hover.get()) {
    // A touch arrives where it lands.
    s.hover = target;
    PointerEventData e = MakeEvent(id, pos, target);
    Send(target, [&](PointerHandler& h) { h.OnPointerEnter(e); });
  }
  PointerEventData e = MakeEvent(id, pos, target);
  Send(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::PointerMove(int id, Vector2 pos) {
  auto it = mPointers.find(id);
  if (it == mPointers.end() || !it->second.down) return;
  if (pos == it->second.lastPosition) return;
  GameObject* target = it->second.press.get();
  PointerEventData e = MakeEvent(id, pos, target);
  it->second.lastPosition = pos;
  Send(target, [&](PointerHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerUp(int id, Vector2 pos, GameObject* over) {
  auto it = mPointers.find(id);
  if (it == mPointers.end() || !it->second.down) return;
  GameObject* target = it->second.press.get();
  PointerEventData e = MakeEvent(id, pos, target);
  it->second.down = false;
  it->second.press = nullptr;
  it->second.lastPosition = pos;
  Send(target, [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (target && over == target) Send(target, [&](PointerHandler& h) { h.OnPointerClick(e); });
  if (id != PointerEventData::kMouseId) {
    GameObject* hover = it->second.hover.get();
    PointerEventData x = MakeEvent(id, pos, hover);
    mPointers.erase(it);
    Send(hover, [&](PointerHandler& h) { h.OnPointerExit(x); });
  }
}

void UiSystem::Hover(int id, Vector2 pos) {
  PointerState& s = mPointers[id];
  GameObject* now = HandlerAt(pos);
  GameObject* before = s.hover.get();
  if (now == before) return;
  s.hover = now;
  PointerEventData e = MakeEvent(id, pos, before);
  Send(before, [&](PointerHandler& h) { h.OnPointerExit(e); });
  PointerEventData n = MakeEvent(id, pos, now);
  Send(now, [&](PointerHandler& h) { h.OnPointerEnter(n); });
}

void UiSystem::OnSceneLoaded() { Font::ForgetUnusedAtlases(); }

void UiSystem::OnFrameStart() {
  Attach();
  // The mouse (or the scripted pointer): the left button presses.
  const int mouse = PointerEventData::kMouseId;
  Vector2 pos = Input::mousePosition();
  bool held = Input::GetMouseButton(0);
  Hover(mouse, pos);
  PointerState& m = mPointers[mouse];
  if (m.down && !held) PointerUp(mouse, pos, HandlerAt(pos));
  if (!m.down && held) {
    PointerDown(mouse, pos, HandlerAt(pos));
  } else if (held) {
    PointerMove(mouse, pos);
  }

  // Touches, by finger id.
  std::set<int> seen;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId < 0) continue;  // the mouse's and the focus's ids are not fingers
    seen.insert(t.fingerId);
    auto it = mPointers.find(t.fingerId);
    bool known = it != mPointers.end() && it->second.down;
    switch (t.phase) {
      case TouchPhase::kBegan:
        if (known) PointerUp(t.fingerId, t.position, nullptr);
        PointerDown(t.fingerId, t.position, HandlerAt(t.position));
        break;
      case TouchPhase::kMoved:
      case TouchPhase::kStationary:
        if (!known) PointerDown(t.fingerId, t.position, HandlerAt(t.position));
        PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::kEnded:
        if (known) PointerUp(t.fingerId, t.position, HandlerAt(t.position));
        break;
      case TouchPhase::kCanceled:
        if (known) PointerUp(t.fingerId, t.position, nullptr);
        break;
    }
  }
  // A finger that vanished without an end is lifted without a click.
  std::vector<int> gone;
  for (auto& [id, s] : mPointers)
    if (id >= 0 && !seen.count(id)) gone.push_back(id);
  for (int id : gone) {
    auto it = mPointers.find(id);
    if (it->second.down)
      PointerUp(id, it->second.lastPosition, nullptr);
    else
      mPointers.erase(it);
  }

  UiFocus::Update();
  PressFocused();
}

void UiSystem::PressFocused() {
  const int id = PointerEventData::kFocusId;
  auto it = mPointers.find(id);
  const bool down = it != mPointers.end() && it->second.down;
  const bool held = Input::GetKey(kKeyReturn) || Input::GetKey(kKeyKeypadEnter);
  if (down && !held) {
    // Clicks only if the focus is still where the key went down, as a pointer must be released over it.
    GameObject* pressed = it->second.press.get();
    Vector2 at = pressed ? UiPlacement(*pressed).rect.center() : it->second.lastPosition;
    PointerUp(id, at, UiFocus::focused());
    return;
  }
  if (down || !(Input::GetKeyDown(kKeyReturn) || Input::GetKeyDown(kKeyKeypadEnter))) return;
  if (GameObject* target = UiFocus::focused()) PointerDown(id, UiPlacement(*target).rect.center(), target);
}

void UiSystem::Attach() {
  RenderSystem* r = RenderSystem::Current();
  if (r == mRenderer) return;
  if (mRenderer && mGpu) ReleaseGpu();
  mRenderer = r;
  if (r) r->AddOverlay(this);
}

void UiSystem::ReleaseGpu() {
  mGpu.reset();
  mRenderer = nullptr;
}

void UiSystem::DrawOverlay(RenderSystem& renderer) {
  std::vector<UiQuad> quads = CollectQuads();
  if (quads.empty()) return;
  if (!mGpu) {
    mGpu = std::make_unique<Gpu>();
    mGpu->program.Link(kVertex, kFragment, "UiSystem");
    // The layout needs the buffer to exist; each draw refills it.
    mGpu->vertices.Fill(nullptr, 0, GpuBuffer::Usage::kStream);
    mGpu->layout.Define(mGpu->vertices, {2, 2, 4});  // position, uv, colour
    VertexLayout::Unbind();
  }
  const gpu::PixelRect viewport = gpu::Viewport();
  mGpu->program.Use();
  mGpu->program.SetVector2("uScreen", Vector2(static_cast<float>(viewport.width), static_cast<float>(viewport.height)));
  mGpu->program.SetInt("uTex", 0);
  gpu::SetDepth(gpu::DepthTest::kOff, false);
  gpu::SetBackFaceCulling(false);
  gpu::SetBlend(gpu::Blend::kOver);
  std::vector<float> data;
  // One draw per run of quads with the same texture.
  for (size_t i = 0; i < quads.size();) {
    Texture* tex = quads[i].texture;
    data.clear();
    size_t j = i;
    for (; j < quads.size() && quads[j].texture == tex; ++j) {
      const UiQuad& q = quads[j];
      float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.xMax(), y1 = q.rect.yMax();
      float u0 = q.uvMin.x, v0 = q.uvMin.y, u1 = q.uvMax.x, v1 = q.uvMax.y;
      const Color& c = q.color;
      const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                   {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
      for (const auto& k : corners) data.insert(data.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a});
    }
    gpu::BindTexture(0, renderer.TextureName(tex));
    mGpu->vertices.Fill(data.data(), data.size() * sizeof(float), GpuBuffer::Usage::kStream);
    mGpu->layout.Draw(VertexLayout::Primitive::kTriangles, 0, static_cast<int>(data.size() / 8));
    i = j;
  }
  VertexLayout::Unbind();
  gpu::SetBlend(gpu::Blend::kOff);
  gpu::SetDepth(gpu::DepthTest::kOff, true);
}

}  // namespace fw
