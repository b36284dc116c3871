#pragma once
// An RGBA8 picture made in code. Row 0 is the bottom row; pixel (0, 0) is the lower-left corner.
// Change pixels, then Apply() so the GPU copy follows. A picture can be given a painter instead, run
// the first time its pixels are read or changed, so a run that never draws it (headless) never pays
// for painting it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace fw {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  static Color32 FromColor(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

class Texture2D : public Texture {
 public:
  Texture2D(int width, int height);
  // Clamped to the picture; a point outside reads the nearest edge pixel.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  // Points outside the picture are ignored.
  void SetPixel32(int x, int y, Color32 c);
  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::FromColor(c)); }
  void Fill(const Color& c);
  // Bilinear sample at texture coordinates in [0, 1] (repeating or clamped by wrapMode).
  Color GetPixelBilinear(float u, float v) const;
  // New size, all pixels cleared to transparent black.
  void Reinitialize(int width, int height);
  void Apply() { Bump(); }
  // The pixels come from painter, called once, on the first pixel access (not now). It paints with
  // SetPixel and the like; the picture keeps its size.
  void SetPainter(std::function<void(Texture2D&)> painter);
  // Whether the pixels exist yet (false while a painter is pending).
  bool isPainted() const { return !mPainter; }

  const std::vector<Color32>& pixels() const {
    Paint();
    return mPixels;
  }
  std::vector<Color32>& mutablePixels() {
    Paint();
    return mPixels;
  }

  // PNG bytes, top row first as image files expect. Empty if encoding failed.
  std::vector<uint8_t> EncodeToPNG() const;
  // False (and a log line) when the file cannot be written.
  bool WritePNG(const std::string& path) const;

 private:
  void Paint() const {
    if (mPainter) RunPainter();
  }
  void RunPainter() const;

  // Painted on first access: the pixels are the picture's all along, so reading them is still const.
  mutable std::vector<Color32> mPixels;
  mutable std::function<void(Texture2D&)> mPainter;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

}  // namespace fw
