#pragma once
// Draws screen-pixel quads over the picture, one draw call per run of quads that share a texture. The
// canvases and the immediate-mode GUI both draw through one; its buffers are kept from frame to frame.
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"

namespace fw {

class RenderSystem;

class UiQuadBatch {
 public:
  UiQuadBatch();
  ~UiQuadBatch();
  UiQuadBatch(const UiQuadBatch&) = delete;
  UiQuadBatch& operator=(const UiQuadBatch&) = delete;

  // Into the current target, the viewport the whole screen; later quads over earlier ones.
  void Draw(RenderSystem& renderer, const std::vector<UiQuad>& quads);
  // Lets go of the GPU objects while the renderer's context is still current.
  void Release();

 private:
  struct Gpu;
  std::unique_ptr<Gpu> mGpu;
  std::vector<float> mVertices;
};

}  // namespace fw
