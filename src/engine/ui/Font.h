#pragma once
// A TrueType font (stb_truetype) and its glyph atlases, baked on first use: printable ASCII and
// Latin-1. An atlas is only coverage (white, the coverage as alpha), one byte a pixel.
// Sizes up to kExactSizes pixels have an atlas each; above, a size is drawn from the atlas of the next
// size on a ladder, scaled down a little, so text that grows in an animation does not bake a sheet of
// megabytes for every pixel it passes. Atlases no text asked for between two scene loads are let go.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AlphaTexture.h"

namespace fw {

class Font {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  // The game's font, DejaVu Sans (or its bold cut); null, once with a log line, when it is missing.
  static Font* Default(bool bold = false);
  // Where the game's font is: "fonts" in the data folder when a package brings its own, Debian's
  // fonts-dejavu-core, else what fontconfig offers for DejaVu Sans. Empty when none is found.
  static std::string FindDefaultFile(bool bold);
  // Null (and a log line) when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();

  struct Glyph {
    // Quad from the pen position on the baseline, pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas coordinates (v up, as the texture's rows run).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
  };
  struct Atlas {
    int pixelSize = 0;  // the size it was baked at: metrics are in its pixels
    AlphaTexturePtr texture;
    std::map<int, Glyph> glyphs;                 // by code point
    float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
    // The glyph of a code point, or of '?' when the atlas has none.
    const Glyph& Find(int codepoint) const;
    bool usedSinceSceneLoad = true;
  };

  // An atlas as text of one pixel size sees it: baked at its own size, its metrics scaled to this one
  // (the scale is 1 up to kExactSizes).
  struct Sized {
    const Atlas& atlas;
    int pixelSize;
    float scale;
    float Advance(int codepoint) const { return atlas.Find(codepoint).advance * scale; }
    float ascent() const { return atlas.ascent * scale; }
    float descent() const { return atlas.descent * scale; }
    float lineGap() const { return atlas.lineGap * scale; }
  };

  static constexpr int kExactSizes = 64;
  static constexpr int kMaxSize = 256;
  // The size of the atlas that text of a pixel size (clamped to 1..kMaxSize) is drawn from.
  static int AtlasSizeFor(int pixelSize);

  // The atlas text of a pixel size is drawn from (baked at AtlasSizeFor(pixelSize)). The reference holds
  // until the next ForgetUnusedAtlases().
  const Atlas& AtlasFor(int pixelSize);
  // The same atlas with the metrics of the size asked for.
  Sized SizedFor(int pixelSize);
  // Lets go of the atlases nothing asked for since the last call, in the default fonts. Called as a
  // scene loads.
  static void ForgetUnusedAtlases();
  size_t atlasCount() const { return mAtlases.size(); }
  float Kerning(int a, int b, int pixelSize) const;

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  std::map<int, Atlas> mAtlases;
};

}  // namespace fw
