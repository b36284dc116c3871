/*
 * Turns a UTF-8 string into glyph quads on the screen: it decodes the bytes, breaks them into
 * lines, measures these and sets them in a box by alignment. LayoutText does this without knowing
 * of any component. Text::Layout feeds it the widget's rectangle and pixel size, and Populate
 * copies the result out as shadow, outline and face, in that order, so that the face ends up on
 * top.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fw {
namespace {

// Code points of UTF-8 text; a malformed byte reads as '?'.
std::vector<int> Decode(std::string_view s) {
  std::vector<int> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    int cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back(ok ? cp : '?');
    // A bad sequence costs one byte, so what follows it is still read: C3 41 gives '?' and then
    // 'A'.
    i += ok ? len : 1;
  }
  return out;
}

struct Line {
  std::vector<int> cps;
  float width = 0;
};

float Advance(Font& font, const Font::Sized& sized, const std::vector<int>& cps, size_t from, size_t to) {
  float w = 0;
  for (size_t i = from; i < to; ++i) {
    w += sized.Advance(cps[i]);
    // Kerning counts between neighbours inside the range, not after the last one.
    if (i + 1 < to) w += font.Kerning(cps[i], cps[i + 1], sized.pixelSize);
  }
  return w;
}

}  // namespace

TextLayout LayoutText(Font& font, std::string_view utf8, int pixelSize, const Rect& box, TextAnchor alignment,
                      bool wrap, float lineSpacing) {
  TextLayout layout;
  const Font::Sized sized = font.SizedFor(pixelSize);
  const Font::Atlas& atlas = sized.atlas;
  const float k = sized.scale;
  std::vector<int> cps = Decode(utf8);

  // Break into lines.
  std::vector<Line> lines(1);
  size_t start = 0;
  auto flushParagraph = [&](size_t end) {
    // cps[start, end) is one paragraph; wrap it at spaces.
    size_t lineStart = start;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = start; i < end; ++i) {
      if (cps[i] == ' ') lastSpace = i;
      // Breaks at the last space once the text through cps[i] is too wide, and drops that space.
      // With characters 10 wide, no kerning and a box of 55, "aa bb cc" breaks at the first c: 70
      // is too wide, so the line is "aa bb". A word with no space before it on its line overflows
      // the box; the 0.01 absorbs rounding.
      if (wrap && lastSpace != SIZE_MAX && lastSpace > lineStart &&
          Advance(font, sized, cps, lineStart, i + 1) > box.width + 0.01f && cps[i] != ' ') {
        lines.back().cps.assign(cps.begin() + lineStart, cps.begin() + lastSpace);
        lines.emplace_back();
        lineStart = lastSpace + 1;
        lastSpace = SIZE_MAX;
      }
    }
    lines.back().cps.assign(cps.begin() + lineStart, cps.begin() + end);
  };
  // One step past the end flushes the last paragraph; a trailing newline thus leaves an empty
  // line.
  for (size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == '\n') {
      flushParagraph(i);
      if (i < cps.size()) lines.emplace_back();
      start = i + 1;
    }
  }
  for (Line& l : lines) l.width = Advance(font, sized, l.cps, 0, l.cps.size());

  const float ascent = atlas.ascent * k, descent = atlas.descent * k;
  const float lineHeight = (ascent - descent + atlas.lineGap * k) * lineSpacing;
  const float blockHeight = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
  int a = static_cast<int>(alignment);
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = row == 0 ? box.yMax() : row == 1 ? box.y + (box.height + blockHeight) * 0.5f : box.y + blockHeight;
  // Whole pixels keep the glyphs crisp.
  top = std::round(top);
  float widest = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    widest = std::max(widest, l.width);
    layout.lineWidths.push_back(l.width);
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - l.width) * 0.5f : box.xMax() - l.width;
    x = std::round(x);
    float baseline = top - ascent - lineHeight * static_cast<float>(li);
    baseline = std::round(baseline);
    for (size_t i = 0; i < l.cps.size(); ++i) {
      const Font::Glyph& g = atlas.Find(l.cps[i]);
      if (g.x1 > g.x0 && g.y1 > g.y0)
        layout.glyphs.push_back({Rect(x + g.x0 * k, baseline + g.y0 * k, (g.x1 - g.x0) * k, (g.y1 - g.y0) * k),
                                 {g.u0, g.v0},
                                 {g.u1, g.v1}});
      x += g.advance * k;
      // Unlike the advance, kerning is not multiplied by k, as it is asked for at the final pixel
      // size.
      if (i + 1 < l.cps.size()) x += font.Kerning(l.cps[i], l.cps[i + 1], sized.pixelSize);
    }
  }
  float left = column == 0 ? box.x : column == 1 ? box.x + (box.width - widest) * 0.5f : box.xMax() - widest;
  // The bounds are as wide as the widest line, not as the box.
  layout.bounds = Rect(left, top - blockHeight, widest, blockHeight);
  return layout;
}

int Text::pixelSize() const {
  float s = UiPlacement(*gameObject()).scale.y;
  if (const auto* rect = GetComponent<RectTransform>())
    if (const Canvas* canvas = rect->canvas()) s *= canvas->textScale;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * s)));
}

TextLayout Text::Layout() const {
  Font* font = Font::Default(bold);
  if (!font || text.empty()) return {};
  return LayoutText(*font, text, pixelSize(), screenRect(), alignment, wrap, lineSpacing);
}

void Text::Populate(std::vector<UiQuad>& out) {
  Font* font = Font::Default(bold);
  if (!font || text.empty()) return;
  TextLayout layout = Layout();
  // The same pixel size as in Layout, or the glyphs' coordinates could point into another atlas.
  Texture* atlas = font->AtlasFor(pixelSize()).texture.get();
  Color c = drawColor();
  if (shadow) {
    Vector2 scale = UiPlacement(*gameObject()).scale;
    Vector2 off{std::round(shadowOffset.x * scale.x), std::round(shadowOffset.y * scale.y)};
    // Multiplied by the text's own alpha, so the shadow fades with the text.
    Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
    for (const auto& g : layout.glyphs)
      out.push_back(
          {Rect(g.rect.x + off.x, g.rect.y + off.y, g.rect.width, g.rect.height), g.uvMin, g.uvMax, sc, atlas});
  }
  if (outline) {
    Vector2 scale = UiPlacement(*gameObject()).scale;
    // At least a pixel, or a small screen loses the rim altogether.
    const float w = std::max(1.0f, std::round(outlineWidth * scale.x));
    const float h = std::max(1.0f, std::round(outlineWidth * scale.y));
    // Eight shifted copies of the text make the rim, so an outlined glyph costs nine quads, ten
    // with a shadow.
    const Vector2 offsets[] = {{-w, 0}, {w, 0}, {0, -h}, {0, h}, {-w, -h}, {w, -h}, {-w, h}, {w, h}};
    Color oc{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a};
    for (const Vector2& off : offsets)
      for (const auto& g : layout.glyphs)
        out.push_back(
            {Rect(g.rect.x + off.x, g.rect.y + off.y, g.rect.width, g.rect.height), g.uvMin, g.uvMax, oc, atlas});
  }
  for (const auto& g : layout.glyphs) out.push_back({g.rect, g.uvMin, g.uvMax, c, atlas});
}

}  // namespace fw
