/*
 * Keeps the pixels in memory and raises the version number when a GPU copy has to be made again.
 * Pixel reads and writes go through Paint() first, which runs a pending painter. SetPixel32 and
 * Fill leave the version alone until Apply(), while a new size or a new painter raises it at once.
 * For files, EncodeToPNG builds the bytes in memory and WritePNG stores them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/scene/Log.h"

// The library's own code is not held to our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace fw {

Color32 Color32::FromColor(const Color& c) {
  // Clamping comes first because a value above 1 would wrap in the eight-bit cast. Halves round
  // up: 0.5 gives 127.5, stored as 128.
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
  // A pending painter is dropped, or it would later paint over the cleared picture.
  mPainter = nullptr;
  mWidth = std::max(width, 0);
  mHeight = std::max(height, 0);
  mPixels.assign(static_cast<size_t>(mWidth) * mHeight, Color32{0, 0, 0, 0});
  Bump();
}

void Texture2D::SetPainter(std::function<void(Texture2D&)> painter) {
  mPainter = std::move(painter);
  Bump();
}

void Texture2D::RunPainter() const {
  // Taken out first, so the painter's own pixel calls do not run it again.
  auto painter = std::move(mPainter);
  // A moved-from std::function may still hold a target, so it is emptied explicitly; Paint() and
  // isPainted() both test it.
  mPainter = nullptr;
  painter(const_cast<Texture2D&>(*this));
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  Paint();
  if (mPixels.empty()) return {};
  x = std::clamp(x, 0, mWidth - 1);
  y = std::clamp(y, 0, mHeight - 1);
  return mPixels[static_cast<size_t>(y) * mWidth + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  Paint();
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
  mPixels[static_cast<size_t>(y) * mWidth + x] = c;
}

void Texture2D::Fill(const Color& c) {
  Paint();
  std::fill(mPixels.begin(), mPixels.end(), Color32::FromColor(c));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  Paint();
  if (mPixels.empty()) return Color::clear();
  // Texel centres lie at half steps, hence the 0.5. With width 4 and u = 0, fx is -0.5, so x0 is
  // -1 and tx 0.5: repeating blends columns 3 and 0 equally, clamping reads column 0 twice.
  float fx = u * mWidth - 0.5f, fy = v * mHeight - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) {
    if (wrapMode == TextureWrapMode::kRepeat) {
      // The remainder of a negative number is negative in C++, so the width is added before the
      // second remainder: -1 of 4 becomes 3. When clamping, GetPixel32 limits the coordinates
      // instead.
      x = ((x % mWidth) + mWidth) % mWidth;
      y = ((y % mHeight) + mHeight) % mHeight;
    }
    return GetPixel(x, y);
  };
  Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
  Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::Lerp(bottom, top, ty);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  Paint();
  std::vector<uint8_t> out;
  if (mPixels.empty()) return out;
  // Image files run top row first; ours run bottom row first.
  std::vector<Color32> flipped(mPixels.size());
  for (int y = 0; y < mHeight; ++y)
    std::copy_n(mPixels.begin() + static_cast<size_t>(mHeight - 1 - y) * mWidth, mWidth,
                flipped.begin() + static_cast<size_t>(y) * mWidth);
  auto sink = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(sink, &out, mWidth, mHeight, 4, flipped.data(), mWidth * 4)) out.clear();
  return out;
}

bool Texture2D::WritePNG(const std::string& path) const {
  std::vector<uint8_t> png = EncodeToPNG();
  if (png.empty()) {
    LogError("Texture2D: cannot encode a " + std::to_string(mWidth) + "x" + std::to_string(mHeight) + " picture");
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    LogError("Texture2D: cannot write " + path);
    return false;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands first so
  // that the file is closed even after a short write.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) LogError("Texture2D: writing " + path + " failed");
  return ok;
}

}  // namespace fw
