#pragma once
// A picture that is only coverage: one byte a pixel, drawn as white with that byte as alpha. Glyph
// atlases are made of it: a quarter of an RGBA picture's memory, on the CPU and on the GPU, for the
// same look. Row 0 is the bottom row, as in Texture2D. Change coverage, then Apply().
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace fw {

class AlphaTexture : public Texture {
 public:
  AlphaTexture(int width, int height);
  // Clamped to the picture; 0 for an empty one.
  uint8_t GetAlpha(int x, int y) const;
  // Points outside the picture are ignored.
  void SetAlpha(int x, int y, uint8_t alpha);
  void Apply() { Bump(); }
  const std::vector<uint8_t>& alphas() const { return mAlphas; }

 private:
  std::vector<uint8_t> mAlphas;
};

using AlphaTexturePtr = std::shared_ptr<AlphaTexture>;

}  // namespace fw
