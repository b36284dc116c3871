#pragma once
// What materials sample: a picture made in code (Texture2D) or a camera's render target (RenderTexture).
#include <cstdint>
#include <memory>

#include "engine/scene/Resources.h"

namespace fw {

// kSmooth: bilinear on the one full-size level, no mip levels: for soft pictures whose detail is coarser than
// the pixels they are drawn on even when shrunk (choosing a level costs a software rasteriser more than the reads).
enum class FilterMode { kPoint, kBilinear, kSmooth };
enum class TextureWrapMode { kRepeat, kClamp };

class Texture : public Asset, public std::enable_shared_from_this<Texture> {
 public:
  Texture();
  Texture(const Texture& o);
  Texture& operator=(const Texture& o);

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  FilterMode filterMode = FilterMode::kBilinear;
  TextureWrapMode wrapMode = TextureWrapMode::kRepeat;

  // Identity and change count for the renderer's GPU copies.
  uint64_t id() const { return mId; }
  uint64_t version() const { return mVersion; }

 protected:
  void Bump() { ++mVersion; }
  int mWidth = 0, mHeight = 0;

 private:
  uint64_t mId;
  uint64_t mVersion = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace fw
