#pragma once
// Puts an immediate-mode GUI's picture over the screen, after the canvases: an overlay on the running
// renderer, joined on the first frame it is asked to draw.
#include <cstdint>

#include "engine/render/RenderSystem.h"
#include "engine/ui/UiQuadBatch.h"

namespace fw {

class GuiContext;

class GuiLayer : public RenderOverlay {
 public:
  explicit GuiLayer(GuiContext& inGui) : mGui(inGui) {}
  ~GuiLayer() override;
  GuiLayer(const GuiLayer&) = delete;
  GuiLayer& operator=(const GuiLayer&) = delete;

  // Joins the current renderer, if it has not yet; call once a frame before it draws.
  void Attach();
  void DrawOverlay(RenderSystem& renderer) override;
  void ReleaseGpu() override;
  // Pictures drawn so far: a window draws several between two game frames.
  uint64_t picturesDrawn() const { return mPictures; }

 private:
  GuiContext& mGui;
  RenderSystem* mRenderer = nullptr;
  UiQuadBatch mBatch;
  uint64_t mPictures = 0;
};

}  // namespace fw
