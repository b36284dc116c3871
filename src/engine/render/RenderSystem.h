#pragma once
// Draws the world each frame: every enabled camera in depth order, into its target texture or into
// the screen picture, with every active MeshRenderer and particle system, then the frame's queued lines and points (and
// the debug lines, when they are on). The screen picture is kept offscreen, so hidden windows and screenshots work the
// same as a shown window; Present copies it to the window. Needs a current OpenGL 3.3 context for its whole life.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/GameLoop.h"

namespace fw {

class Camera;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Texture;

class RenderSystem;

// Drawn over the scene into the screen picture at the end of each drawn frame (the UI).
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  // The screen picture is the draw target, the viewport the whole screen.
  virtual void DrawOverlay(RenderSystem& renderer) = 0;
  // The renderer is going away: let go of GPU objects while its context is still current.
  virtual void ReleaseGpu() {}
};

class RenderSystem : public Subsystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The renderer of the running game, if any.
  static RenderSystem* Current() { return sCurrent; }

  void OnFrameStart() override;
  void OnRender() override;
  void OnFrameEnd() override;
  void OnSceneLoaded() override;

  // Headless runs draw only the frames they keep.
  void SetDrawing(bool on) { mDrawing = on; }
  bool drawing() const { return mDrawing; }

  // Draws one camera now (OnRender does all of them).
  void RenderCamera(Camera& camera);
  // Copies the screen picture to the window's back buffer, scaled to its size.
  void Present(int windowWidth, int windowHeight);
  // The screen picture as last drawn, opaque; empty (0x0) if nothing has been drawn yet.
  Texture2DPtr CaptureScreen();
  // What a camera last drew into a target texture.
  Texture2DPtr ReadPixels(const RenderTexture& target);

  int drawCallsLastFrame() const { return mDrawCalls; }

  // Overlays draw in the order they were added.
  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);
  // The GL name of a texture's GPU copy, uploaded when it has changed (a white texel for none).
  unsigned int TextureName(Texture* texture);

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  bool mDrawing = true;
  int mDrawCalls = 0;
  std::vector<RenderOverlay*> mOverlays;
  static inline RenderSystem* sCurrent = nullptr;
};

// Screen capture the way game code asks for it.
class ScreenCapture {
 public:
  // Null (and a log line) when nothing renders.
  static Texture2DPtr CaptureScreenshotAsTexture();
  static bool CaptureScreenshot(const std::string& path);
};

}  // namespace fw
