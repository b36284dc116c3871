/*
 * Finds, loads and rasterises TrueType fonts into alpha textures that text is drawn from. Default
 * locates a file through FindDefaultFile and hands it to Load, which keeps the bytes for
 * stb_truetype. AtlasFor then bakes one glyph sheet per rounded pixel size on first request and
 * answers later requests from the cache, while SizedFor adds the factor that brings the baked size
 * back to the one asked for. ForgetUnusedAtlases trims that cache for the default fonts.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/AssetFolder.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/scene/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace fw {

// stb_truetype does not copy the file: info points into data, so data must stay unmodified for as
// long as the font is used.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

namespace {
constexpr int kFirstAscii = 32, kAsciiCount = 95;     // ' ' .. '~'
constexpr int kFirstLatin1 = 160, kLatin1Count = 96;  // no-break space .. 'ÿ'
}  // namespace

// Defined here because Impl is a complete type only in this file.
Font::~Font() = default;

namespace {

// Fontconfig, opened only when the font is not where Debian puts it: it and the libraries it brings
// would otherwise load at every start.
#define FW_FONTCONFIG_FUNCTIONS(X) \
  X(FcConfigDestroy)               \
  X(FcConfigSubstitute)            \
  X(FcDefaultSubstitute)           \
  X(FcFontMatch)                   \
  X(FcInitLoadConfigAndFonts)      \
  X(FcNameParse)                   \
  X(FcPatternDestroy)              \
  X(FcPatternGetString)

// The macro list expands twice, here into the members and in BindAll into their lookups, so a
// function added to the list gets both.
struct FontconfigFunctions {
  FW_FONTCONFIG_FUNCTIONS(FW_LIBRARY_FUNCTION)
};

void BindAll(SharedLibrary& library, FontconfigFunctions& functions){FW_FONTCONFIG_FUNCTIONS(FW_BIND_LIBRARY_FUNCTION)}

std::string FontconfigMatch(bool bold) {
  std::string found;
  static LazyLibrary<FontconfigFunctions> sFontconfig(FROSTWAKE_SONAME_FONTCONFIG, BindAll);
  std::string error;
  const FontconfigFunctions* fc = sFontconfig.Get(&error);
  if (!fc) {
    LogWarning("Font: " + error);
    return found;
  }
  FcConfig* config = fc->FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pattern = fc->FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
  fc->FcConfigSubstitute(config, pattern, FcMatchPattern);
  fc->FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig answers with its nearest match, so the file may belong to another family when
  // DejaVu Sans is absent.
  if (FcPattern* match = fc->FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    // The returned string belongs to match, so it is copied into found before the pattern is
    // destroyed.
    if (fc->FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      found = reinterpret_cast<const char*>(file);
    fc->FcPatternDestroy(match);
  }
  fc->FcPatternDestroy(pattern);
  fc->FcConfigDestroy(config);
  return found;
}

}  // namespace

// Tries the bundled copy in the asset folder first, then the Debian path, then Fontconfig. The
// error_code overloads turn a failed file check into a plain no, so the search moves on instead of
// throwing. The result is empty when all three fail.
std::string Font::FindDefaultFile(bool bold) {
  namespace fs = std::filesystem;
  const char* debianPath = bold ? kBoldPath : kRegularPath;
  std::error_code ec;
  if (const std::string& assets = AssetFolder::Current(); !assets.empty()) {
    fs::path bundled = fs::path(assets) / "fonts" / fs::path(debianPath).filename();
    if (fs::is_regular_file(bundled, ec)) return bundled.string();
  }
  if (fs::is_regular_file(debianPath, ec)) return debianPath;
  return FontconfigMatch(bold);
}

namespace {
// The default fonts, regular and bold, loaded when first asked for.
struct DefaultFonts {
  std::unique_ptr<Font> fonts[2];
  bool tried[2] = {false, false};
};
DefaultFonts& Defaults() {
  static DefaultFonts sDefaults;
  return sDefaults;
}
}  // namespace

Font* Font::Default(bool bold) {
  auto& [fonts, tried] = Defaults();
  int i = bold ? 1 : 0;
  // Marked as tried before loading, so a missing or broken font is logged once and later calls
  // return null without searching the disk again.
  if (!tried[i]) {
    tried[i] = true;
    std::string path = FindDefaultFile(bold);
    if (path.empty())
      LogError(std::string("Font: DejaVu Sans") + (bold ? " Bold" : "") + " is not installed (fonts-dejavu-core)");
    else
      fonts[i] = Load(path);
  }
  return fonts[i].get();
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("Font: cannot read " + path);
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->mImpl = std::make_unique<Impl>();
  font->mImpl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* bytes = font->mImpl->data.data();
  // An empty file takes -1 directly, so stb_truetype is never given an empty buffer. Index 0
  // selects the first font when the file is a collection.
  int offset = font->mImpl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
  if (offset < 0 || !stbtt_InitFont(&font->mImpl->info, bytes, offset)) {
    LogError("Font: not a font: " + path);
    return nullptr;
  }
  return font;
}

// A character outside the baked ranges shows as '?', and an atlas without even that yields an
// empty glyph. That glyph is static so the returned reference stays valid.
const Font::Glyph& Font::Atlas::Find(int codepoint) const {
  auto it = glyphs.find(codepoint);
  if (it == glyphs.end()) it = glyphs.find('?');
  static const Glyph none;
  return it == glyphs.end() ? none : it->second;
}

int Font::AtlasSizeFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxSize);
  if (pixelSize <= kExactSizes) return pixelSize;
  // Steps of an eighth: text drawn from the step above shrinks by at most 11 %, which still looks sharp.
  int size = kExactSizes;
  while (size < pixelSize) size += std::max(1, size / 8);
  // The last step can overshoot kMaxSize, hence the cap. The result is never below the clamped
  // request, so glyphs are only ever shrunk.
  return std::min(size, kMaxSize);
}

// Each call drops the atlases not requested since the previous call and clears the mark on the
// rest, which must be requested again to survive the next one. References obtained from AtlasFor
// or SizedFor to a dropped atlas become invalid.
void Font::ForgetUnusedAtlases() {
  for (std::unique_ptr<Font>& font : Defaults().fonts) {
    if (!font) continue;
    for (auto it = font->mAtlases.begin(); it != font->mAtlases.end();) {
      if (!it->second.usedSinceSceneLoad) {
        it = font->mAtlases.erase(it);
      } else {
        it->second.usedSinceSceneLoad = false;
        ++it;
      }
    }
  }
}

// The third value scales atlas pixels to the requested size: a request for 85 served by an atlas
// baked at 90 gives about 0.94.
Font::Sized Font::SizedFor(int pixelSize) {
  const Atlas& atlas = AtlasFor(pixelSize);
  const int size = std::clamp(pixelSize, 1, kMaxSize);
  return {atlas, size, static_cast<float>(size) / static_cast<float>(atlas.pixelSize)};
}

const Font::Atlas& Font::AtlasFor(int pixelSize) {
  // Rounded before the lookup, so neighbouring large sizes share one atlas.
  pixelSize = AtlasSizeFor(pixelSize);
  auto found = mAtlases.find(pixelSize);
  if (found != mAtlases.end()) {
    found->second.usedSinceSceneLoad = true;
    return found->second;
  }
  Atlas& atlas = mAtlases[pixelSize];
  atlas.pixelSize = pixelSize;
  const stbtt_fontinfo& info = mImpl->info;
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas.ascent = ascent * scale;
  atlas.descent = descent * scale;
  atlas.lineGap = gap * scale;

  // Grow the sheet until both ranges fit, starting from about the area the glyphs need (a glyph takes
  // about a quarter of its size squared), so a large size is not packed over and over.
  const int width = pixelSize <= 48 ? 512 : 1024;
  std::vector<stbtt_packedchar> ascii(kAsciiCount), latin(kLatin1Count);
  std::vector<unsigned char> bitmap;
  // For size 32 the estimate is 191 * 33 * 33 / 4, about 52,000 pixels. At width 512 a height of
  // 64 holds 32,768, so packing starts at 128.
  const long area = static_cast<long>(kAsciiCount + kLatin1Count) * (pixelSize + 1) * (pixelSize + 1) / 4;
  int height = 64;
  while (static_cast<long>(width) * height < area) height *= 2;
  for (;; height *= 2) {
    // Every attempt starts from a blank sheet, and packing again overwrites the glyph positions of
    // the attempt before.
    bitmap.assign(static_cast<size_t>(width) * height, 0);
    stbtt_pack_context pc;
    // The one pixel of padding keeps filtered sampling from picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, bitmap.data(), width, height, 0, 1, nullptr)) break;
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = static_cast<float>(pixelSize);
    ranges[0].first_unicode_codepoint_in_range = kFirstAscii;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = ascii.data();
    ranges[1].font_size = static_cast<float>(pixelSize);
    ranges[1].first_unicode_codepoint_in_range = kFirstLatin1;
    ranges[1].num_chars = kLatin1Count;
    ranges[1].chardata_for_range = latin.data();
    int ok = stbtt_PackFontRanges(&pc, mImpl->data.data(), 0, ranges, 2);
    stbtt_PackEnd(&pc);
    // Growth ends at 8192 rows whether or not everything fitted, so the loop always terminates.
    if (ok || height >= 8192) break;
  }

  auto texture = std::make_shared<AlphaTexture>(width, height);
  texture->wrapMode = TextureWrapMode::kClamp;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)  // the baked sheet runs top row first; the texture's row 0 is the bottom
      texture->SetAlpha(x, height - 1 - y, bitmap[static_cast<size_t>(y) * width + x]);
  texture->Apply();
  atlas.texture = texture;

  auto add = [&](const std::vector<stbtt_packedchar>& chars, int first) {
    for (size_t i = 0; i < chars.size(); ++i) {
      const stbtt_packedchar& c = chars[i];
      Glyph g;
      g.x0 = c.xoff;
      g.x1 = c.xoff2;
      // stb_truetype measures y downwards from the baseline and Glyph measures it upwards, so the
      // offsets swap and change sign: yoff -10 and yoff2 2 become y1 10 and y0 -2.
      g.y0 = -c.yoff2;  // bottom
      g.y1 = -c.yoff;   // top
      g.u0 = c.x0 / static_cast<float>(width);
      g.u1 = c.x1 / static_cast<float>(width);
      // Flipped to match the texture, whose rows were reversed above. In a sheet 128 high, a glyph
      // on rows 0 to 32 gets v1 1 and v0 0.75.
      g.v0 = 1.0f - c.y1 / static_cast<float>(height);
      g.v1 = 1.0f - c.y0 / static_cast<float>(height);
      g.advance = c.xadvance;
      atlas.glyphs[first + static_cast<int>(i)] = g;
    }
  };
  add(ascii, kFirstAscii);
  add(latin, kFirstLatin1);
  return atlas;
}

float Font::Kerning(int a, int b, int pixelSize) const {
  const stbtt_fontinfo& info = mImpl->info;
  // Uses the requested size rather than the atlas's rounded one, so the result needs no further
  // scaling for sizes from 1 to 256.
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(std::clamp(pixelSize, 1, 256)));
  return stbtt_GetCodepointKernAdvance(&info, a, b) * scale;
}

}  // namespace fw
