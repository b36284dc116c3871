#pragma once
// Draws the world each frame: every enabled camera in depth order, into its target texture or into
// the screen picture, with every active MeshRenderer, the render passes at their stages (particles are one), then the
// frame's queued lines and points (and the debug lines, when they are on). The screen picture is kept offscreen, so
// hidden windows and screenshots work the same as a shown window; Present copies it to the window. Once a window of
// the screen's size has been presented to, later full-size frames are drawn straight into its back buffer instead (no
// copy), and a capture reads that back buffer: take it before the swap. Needs a current OpenGL 3.3 context for its
// whole life.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameBlend.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameLoop.h"
#include "engine/scene/Viewing.h"

namespace fw {

class Camera;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Texture;

class RenderSystem;

// Where in a camera's drawing a render pass comes in.
enum class RenderStage {
  kBackground,        // after the clear, before any mesh (sky)
  kAfterOpaque,       // opaque meshes drawn, depth filled (sea, shadows, water)
  kAfterTransparent,  // blended meshes drawn (particles and other blended effects)
};

// What a pass knows of the camera being drawn.
struct RenderView {
  Camera* camera = nullptr;
  Matrix4x4 view, projection, viewProjection;
  Vector3 cameraPosition;
  Vector3 lightDirection{0, -1, 0};  // the way the sun's light travels
  Color lightColor = Color::black();
  unsigned int framebuffer = 0;  // GL name of the target being drawn; passes that draw elsewhere bind it back
  int x = 0, y = 0, width = 0, height = 0;  // the viewport on that target, pixels
};

// Drawing of its own, called for every camera that sees its layer, at its stage. On entry the view's target
// and viewport are bound, depth testing is on (GL_LESS) and blending is set for the stage (off before blended
// meshes, straight alpha after). A pass may change any other GL state: the renderer sets its own again.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Draw(RenderSystem& renderer, const RenderView& view) = 0;
  // Passes of one stage draw in ascending order, then in the order they were added.
  virtual int order() const { return 0; }
  // Layer of the objects the pass draws, matched against the camera's culling mask; -1 draws for every camera.
  virtual int layer() const { return -1; }
  // The renderer is going away: let go of GPU objects while its context is still current.
  virtual void ReleaseGpu() {}
};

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
  // Draws the frame (when drawing), blended from the last captured frame to this one at the blend's alpha.
  void OnRender() override;
  // Draws again after the frame, between the last two frames at the blend's alpha.
  void DrawBetweenFrames();
  void OnFrameEnd() override;
  void OnSceneLoaded() override;

  // Headless runs draw only the frames they keep.
  void SetDrawing(bool on) { mDrawing = on; }
  bool drawing() const { return mDrawing; }
  // A window that draws between game frames keeps every drawn pose of the last two (off: each frame
  // draws as it stands); the blend's alpha says where between them the next drawing is.
  void SetBlending(bool on);
  FrameBlend& blend() { return mBlend; }
  const FrameBlend& blend() const { return mBlend; }

  // Draws one camera now (OnRender does all of them).
  void RenderCamera(Camera& camera);
  // Copies the screen picture to the window's back buffer, scaled to its size. A world drawn at a lower
  // resolution is scaled straight into a window of the screen's size and the UI drawn over it there; a frame drawn
  // straight into the window is left as it is. Remembers the window's size for the next frame.
  void Present(int windowWidth, int windowHeight);
  // The screen picture as last drawn, opaque; empty (0x0) if nothing has been drawn yet. A frame drawn into the
  // window is read from its back buffer, so before the swap.
  Texture2DPtr CaptureScreen();
  // What a camera last drew into a target texture.
  Texture2DPtr ReadPixels(const RenderTexture& target);

  int drawCallsLastFrame() const { return mDrawCalls; }
  // Passes that draw count their calls here.
  void CountDrawCall() { ++mDrawCalls; }

  // Passes join the drawing of every camera at their stage until removed.
  void AddPass(RenderPass* pass, RenderStage stage);
  void RemovePass(RenderPass* pass);

  // Overlays draw in the order they were added.
  void AddOverlay(RenderOverlay* overlay);
  void RemoveOverlay(RenderOverlay* overlay);
  // The GL name of a texture's GPU copy, uploaded when it has changed (a white texel for none).
  unsigned int TextureName(Texture* texture);

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  bool mDrawing = true;
  bool mBlending = false;
  FrameBlend mBlend;
  int mDrawCalls = 0;
  std::vector<RenderOverlay*> mOverlays;
  void Draw();
  void DrawOverlays(unsigned int framebuffer, int width, int height);
  // The low resolution world scaled up into the target, the UI over it.
  void ScaleSceneInto(unsigned int framebuffer, int width, int height);
  // Makes the screen picture whole when the last frame left it to Present.
  void ComposeScreen();
  struct StagedPass {
    RenderPass* pass;
    RenderStage stage;
  };
  std::vector<StagedPass> mPasses;
  // One camera's drawing, stage by stage, in the order RenderCamera runs them.
  struct DrawItem;
  struct CameraFrame;
  // Picks the target, sets the viewport, clears as the camera asks and makes the view; false if nothing shows.
  bool BeginCamera(CameraFrame& f);
  void ClearCamera(const CameraFrame& f);
  void MakeView(CameraFrame& f);
  // The meshes the camera may see, opaque ones by queue, blended ones by queue and then back to front.
  void GatherMeshes(CameraFrame& f);
  void FindSun(CameraFrame& f);
  void GatherCasters(CameraFrame& f);
  void RunPasses(const CameraFrame& f, RenderStage stage, bool blend);
  void DrawOpaque(CameraFrame& f);
  void DrawContactShadows(CameraFrame& f);
  void DrawTransparent(CameraFrame& f);
  void DrawQueuedLines(CameraFrame& f);
  // The state every stage starts from; passes may leave anything else behind.
  void RestoreState(const CameraFrame& f, bool blend);
  void UseVariant(CameraFrame& f, int variant);
  void DrawMesh(CameraFrame& f, const DrawItem& item);
  std::unique_ptr<RenderPass> mParticles;
  // Whatever the camera sees is drawn while a renderer lives.
  Viewing::Viewer mViewer;
  static inline RenderSystem* sCurrent = nullptr;
};

// Screen capture the way game code asks for it.
class ScreenCapture {
 public:
  // Null (and a log line) when nothing renders.
  static Texture2DPtr CaptureScreenshotAsTexture();
  // The screen as a PNG file, replaced atomically; a link at the path is refused.
  static bool CaptureScreenshot(const std::string& path);
};

}  // namespace fw
