#include "content/tracks/TrackTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace frostwake::tracktextures {

using namespace fw;

float Noise(uint32_t inX, uint32_t inY, uint32_t inSeed) {
  uint32_t h = inX * 374761393u + inY * 668265263u + inSeed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

namespace {

// Smooth noise over a lattice of `cells` that divides the picture, so it tiles.
float Smooth(int inX, int inY, int inSize, int inCells, uint32_t inSeed) {
  float fx = static_cast<float>(inX) * inCells / inSize, fy = static_cast<float>(inY) * inCells / inSize;
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float tx = fx - x0, ty = fy - y0;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) {
    return Noise(static_cast<uint32_t>(i % inCells), static_cast<uint32_t>(j % inCells), inSeed);
  };
  float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return a + (b - a) * ty;
}

// A square repeating picture painted the first time it is used: a headless race never draws one.
Texture2DPtr NewTexture(int inSize, std::function<void(Texture2D&, int)> inPaint) {
  auto texture = std::make_shared<Texture2D>(std::max(inSize, 16), std::max(inSize, 16));
  texture->wrapMode = TextureWrapMode::kRepeat;
  texture->SetPainter([paint = std::move(inPaint)](Texture2D& t) {
    paint(t, t.width());
    t.Apply();
  });
  return texture;
}

Color Shade(const Color& inColor, float inFactor) {
  return Color(inColor.r * inFactor, inColor.g * inFactor, inColor.b * inFactor, inColor.a);
}

}  // namespace

Texture2DPtr SurfaceTexture(const Color& inMarkColor, int inSize) {
  return NewTexture(inSize, [inMarkColor](Texture2D& texture, int size) {
    const Color snow(0.93f, 0.95f, 0.98f);
    const Color lane(0.45f, 0.60f, 0.88f);
    const float dashLength = static_cast<float>(size) / kLaneDashes;
    const float chevronLength = static_cast<float>(size) / kChevrons;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const float u = (x + 0.5f) / size;
        // Blotches a few metres across and streaks along the way: detail big enough to survive the
        // distance, so the ground is seen to move.
        float grain = 0.90f + 0.07f * Smooth(x, y, size, 16, 12) + 0.04f * Smooth(x, y, size, 64, 14) +
                      0.03f * Noise(x, y, 11) - 0.04f * Smooth(x, 0, size, 48, 13);
        Color c = Shade(snow, grain);
        for (float mark : kLaneMarks)
          if (std::abs(u - mark) < kLaneMarkWidth && (static_cast<int>(y / dashLength) % 2) == 0)
            c = Shade(lane, grain);
        // Chevrons on the middle: a V with its point towards +y, so the racing line shows its way.
        const float across = std::abs(u - 0.5f);
        if (across < 0.12f) {
          float local = std::fmod(static_cast<float>(y), chevronLength) / chevronLength;  // 0..1 along one arrow
          float arm = 0.3f + (0.12f - across) / 0.12f * 0.3f;  // the arm rises towards the middle
          if (local > arm - 0.12f && local < arm) c = Color::Lerp(c, Shade(inMarkColor, grain), 0.6f);
        }
        c.a = 1.0f;
        texture.SetPixel(x, y, c);
      }
  });
}

Texture2DPtr KerbTexture(const Color& inEdgeColor) {
  auto texture = std::make_shared<Texture2D>(8, 32);
  texture->wrapMode = TextureWrapMode::kRepeat;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 8; ++x) {
      Color c = y < 16 ? inEdgeColor : Color(0.97f, 0.97f, 0.97f);
      if (x == 7) c = Color(0.15f, 0.2f, 0.3f);
      c.a = 1.0f;
      texture->SetPixel(x, y, c);
    }
  texture->Apply();
  return texture;
}

Texture2DPtr IceTexture(int inSize) {
  return NewTexture(inSize, [](Texture2D& texture, int size) {
    const Color deep(0.18f, 0.55f, 0.90f), light(0.55f, 0.88f, 1.0f);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float body = Smooth(x, y, size, 4, 21) * 0.7f + Smooth(x, y, size, 16, 22) * 0.3f;
        Color c = Color::Lerp(deep, light, body);
        // Cracks: where a ridged noise comes close to its middle.
        float ridge = std::abs(Smooth(x, y, size, 8, 23) - 0.5f);
        if (ridge < 0.025f) c = Color::Lerp(c, Color(0.92f, 0.98f, 1.0f), 0.8f);
        if (Noise(x, y, 24) > 0.97f) c = Color::Lerp(c, Color(1, 1, 1), 0.6f);  // frost
        c.a = 1.0f;
        texture.SetPixel(x, y, c);
      }
  });
}

Texture2DPtr RockTexture(int inSize) {
  return NewTexture(inSize, [](Texture2D& texture, int size) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Strata: bands across y, bent a little by noise.
        float bend = Smooth(x, y, size, 4, 31) * 6.0f;
        float strata = 0.5f + 0.5f * std::sin((y + bend) * 6.2831853f * 8.0f / size);
        float k = 0.62f + 0.18f * strata + 0.2f * Smooth(x, y, size, 16, 32) + 0.08f * (Noise(x, y, 33) - 0.5f);
        texture.SetPixel(x, y, Color(k, k * 0.96f, k * 0.92f, 1.0f));
      }
  });
}

Texture2DPtr GrainTexture(int inSize) {
  return NewTexture(inSize, [](Texture2D& texture, int size) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float k = 0.84f + 0.1f * Smooth(x, y, size, 8, 41) + 0.06f * Noise(x, y, 42);
        texture.SetPixel(x, y, Color(k, k, k, 1.0f));
      }
  });
}

}  // namespace frostwake::tracktextures
