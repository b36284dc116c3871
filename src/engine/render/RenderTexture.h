#pragma once
// A picture a camera draws into (its targetTexture), which materials can then sample. Its GPU side
// lives in the renderer; ReadPixels brings the last drawn picture back.
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace fw {

class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height) { Resize(width, height); }
  void Resize(int width, int height) {
    mWidth = width > 0 ? width : 1;
    mHeight = height > 0 ? height : 1;
    Bump();
  }
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace fw
