#pragma once
// A text in a rectangle: font size in canvas units, colour, alignment, word wrap at the
// rectangle's width, an optional drop shadow and outline for reading over a busy picture.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace fw {

enum class TextAnchor {
  kUpperLeft,
  kUpperCenter,
  kUpperRight,
  kMiddleLeft,
  kMiddleCenter,
  kMiddleRight,
  kLowerLeft,
  kLowerCenter,
  kLowerRight,
};

struct TextLayout {
  struct GlyphQuad {
    Rect rect;  // pixels
    Vector2 uvMin, uvMax;
  };
  std::vector<GlyphQuad> glyphs;
  std::vector<float> lineWidths;
  // Lower-left corner and size of the laid-out block, pixels.
  Rect bounds;
};

// Lays out UTF-8 text in a box: lines broken at '\n' and, with wrap, at spaces before the box's
// width (a word wider than the box stays whole on its own line).
TextLayout LayoutText(Font& font, std::string_view utf8, int pixelSize, const Rect& box, TextAnchor alignment,
                      bool wrap, float lineSpacing = 1.0f);

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 32;  // canvas units
  bool bold = false;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.6f};
  Vector2 shadowOffset{2, -2};  // canvas units
  // A dark rim all round each glyph, so light text stays readable over light ground.
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.85f};
  float outlineWidth = 2.0f;  // canvas units

  // Size in pixels at this widget's scale.
  int pixelSize() const;
  // The layout as it would be drawn now; empty when there is no font.
  TextLayout Layout() const;
  void Populate(std::vector<UiQuad>& out) override;
};

}  // namespace fw
