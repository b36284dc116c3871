/*
 * Joins the GUI's quads to the current renderer as an overlay and moves along when that renderer
 * changes.
 */
#include "engine/ui/GuiLayer.h"

#include "engine/ui/GuiContext.h"

namespace fw {

GuiLayer::~GuiLayer() {
  // mRenderer is a bare pointer, used here only while still current.
  if (mRenderer && RenderSystem::Current() == mRenderer) {
    mRenderer->RemoveOverlay(this);
    ReleaseGpu();
  }
}

void GuiLayer::Attach() {
  RenderSystem* r = RenderSystem::Current();
  if (r == mRenderer) return;
  if (mRenderer) ReleaseGpu();
  mRenderer = r;
  if (r) r->AddOverlay(this);
}

void GuiLayer::DrawOverlay(RenderSystem& renderer) {
  ++mPictures;
  mBatch.Draw(renderer, mGui.quads());
}

void GuiLayer::ReleaseGpu() {
  mBatch.Release();
  mRenderer = nullptr;
}

}  // namespace fw
