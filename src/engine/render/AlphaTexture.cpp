/*
 * Keeps coverage row by row in one flat array; SetAlpha leaves the version bump to Apply, so many
 * writes share one.
 */
#include "engine/render/AlphaTexture.h"

#include <algorithm>

namespace fw {

AlphaTexture::AlphaTexture(int width, int height) {
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  mAlphas.assign(static_cast<size_t>(mWidth) * mHeight, 0);
  Bump();
}

uint8_t AlphaTexture::GetAlpha(int x, int y) const {
  // Must precede the clamps: a width of 0 would give them an upper bound of -1.
  if (mAlphas.empty()) return 0;
  x = std::clamp(x, 0, mWidth - 1);
  y = std::clamp(y, 0, mHeight - 1);
  return mAlphas[static_cast<size_t>(y) * mWidth + x];
}

void AlphaTexture::SetAlpha(int x, int y, uint8_t alpha) {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  mAlphas[static_cast<size_t>(y) * mWidth + x] = alpha;
}

}  // namespace fw
