#include "content/IconArt.h"

#include <algorithm>
#include <cmath>

#include "content/ui/UiKit.h"

namespace frostwake {
namespace {

using fw::Color;

// Shapes are drawn in a unit square, y up, as signed distances (negative inside), so every edge is
// smoothed over one pixel whatever the size.
struct P {
  float x, y;
};

float Length(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }

float Segment(P p, P a, P b, float radius) {
  P pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
  float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
  return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}

float Circle(P p, P c, float radius) { return Length({p.x - c.x, p.y - c.y}) - radius; }

float RoundedSquare(P p, float half, float corner) {
  float qx = std::abs(p.x - 0.5f) - half + corner, qy = std::abs(p.y - 0.5f) - half + corner;
  return Length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - corner;
}

// A band along a circle: the track's arc.
float Arc(P p, P c, float radius, float width) { return std::abs(Circle(p, c, radius)) - width; }

Color Over(const Color& below, const Color& above, float coverage) {
  float a = std::clamp(coverage, 0.0f, 1.0f) * above.a;
  return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a, below.b + (above.b - below.b) * a,
          below.a + (1.0f - below.a) * a};
}

}  // namespace

std::shared_ptr<fw::Texture2D> DrawIcon(int inSize) {
  const int size = std::clamp(inSize, 16, 1024);
  auto icon = std::make_shared<fw::Texture2D>(size, size);
  const float pixel = 1.0f / static_cast<float>(size);
  auto cover = [pixel](float distance) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); };

  const Color sky = ui::kBackdropColor;
  const Color horizon{0.13f, 0.30f, 0.52f, 1.0f};
  const Color water{0.05f, 0.25f, 0.45f, 1.0f};
  const Color snow{0.93f, 0.97f, 1.0f, 1.0f};
  const Color stripe = ui::kChoiceColor;
  const Color flame = ui::kActionColor;
  const Color glow = ui::kHighlightColor;
  const Color rider{0.02f, 0.05f, 0.10f, 1.0f};

  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      P p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
      // Night sky brightening towards the horizon, the water below it.
      Color c = Color::Lerp(horizon, sky, std::clamp((p.y - 0.3f) / 0.7f, 0.0f, 1.0f));
      if (p.y < 0.3f) c = Over(c, water, cover(p.y - 0.3f));
      // The track sweeping up from the lower left, with its blue racing line.
      const P centre{0.5f, -0.55f};
      c = Over(c, snow, cover(Arc(p, centre, 0.95f, 0.075f)));
      c = Over(c, stripe, cover(Arc(p, centre, 0.95f, 0.012f)));
      // The rocket's flame behind the rider, then the rider on the ski.
      c = Over(c, flame, cover(Segment(p, {0.22f, 0.50f}, {0.42f, 0.55f}, 0.035f)));
      c = Over(c, glow, cover(Segment(p, {0.30f, 0.53f}, {0.42f, 0.55f}, 0.015f)));
      c = Over(c, rider, cover(Segment(p, {0.40f, 0.44f}, {0.72f, 0.47f}, 0.018f)));  // ski
      c = Over(c, rider, cover(Segment(p, {0.52f, 0.47f}, {0.56f, 0.62f}, 0.040f)));  // legs and body
      c = Over(c, rider, cover(Segment(p, {0.56f, 0.62f}, {0.66f, 0.60f}, 0.020f)));  // arm forward
      c = Over(c, rider, cover(Segment(p, {0.44f, 0.54f}, {0.53f, 0.57f}, 0.032f)));  // rocket
      c = Over(c, rider, cover(Circle(p, {0.585f, 0.705f}, 0.045f)));                 // head
      // Rounded corners, as desktop icons are.
      c.a *= cover(RoundedSquare(p, 0.5f, 0.12f));
      icon->SetPixel(x, y, c);
    }
  icon->Apply();
  return icon;
}

}  // namespace frostwake
