#pragma once
// A framebuffer of textures for passes that draw into pictures of their own and sample them later:
// colour textures (RGBA8) and depth textures (24-bit), made at a size and attached in any mix.
// Needs a current GL context; every GL call happens inside these methods.

namespace fw {

// One picture, colour or depth, sampled with linear (colour) or nearest (depth) filtering.
class OffscreenTexture {
 public:
  enum class Kind { kColour, kDepth };
  OffscreenTexture() = default;
  ~OffscreenTexture() { Release(); }
  OffscreenTexture(const OffscreenTexture&) = delete;
  OffscreenTexture& operator=(const OffscreenTexture&) = delete;

  // (Re)makes the texture when its kind or size differs.
  void Create(Kind inKind, int inWidth, int inHeight);
  void Release();
  unsigned int name() const { return mName; }
  int width() const { return mWidth; }
  int height() const { return mHeight; }

 private:
  unsigned int mName = 0;
  Kind mKind = Kind::kColour;
  int mWidth = 0, mHeight = 0;
};

// A framebuffer that binds a colour and a depth texture (either may be null) for one draw.
class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget() { Release(); }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Binds the framebuffer with these attachments and sets the viewport to their size. False when
  // the GL does not accept the mix (the draw should then be skipped).
  bool Bind(const OffscreenTexture* inColour, const OffscreenTexture* inDepth);
  void Release();

 private:
  unsigned int mFbo = 0;
};

// Draws one triangle that covers the viewport (positions from gl_VertexID; no buffers).
class FullScreenTriangle {
 public:
  FullScreenTriangle() = default;
  ~FullScreenTriangle() { Release(); }
  FullScreenTriangle(const FullScreenTriangle&) = delete;
  FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;
  void Draw();
  void Release();
  // A vertex shader for it: vUv runs 0..1 over the viewport.
  static const char* VertexSource();

 private:
  unsigned int mVao = 0;
};

}  // namespace fw
