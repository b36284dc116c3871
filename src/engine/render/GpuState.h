#pragma once
// The fixed-function state a draw depends on (target, scissor, depth, blending, culling, textures),
// set by what it means rather than by GL enums, so drawing code outside the renderer needs no GL
// header. Each call sets only what it names; the renderer restores its own state between passes.
#include "engine/math/Color.h"

namespace fw::gpu {

// A rectangle of pixels on the bound target, from its lower left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

enum class Blend {
  kOff,
  kAdditive,       // source plus destination: amounts that add up
  kPremultiplied,  // colour already multiplied by its alpha, over the destination
  kOver,           // straight alpha over the destination, the alpha piling up the same way
};

enum class DepthTest { kOff, kLess, kLessEqual, kAlways };

// Draws into a framebuffer (0: the window) through this viewport.
void BindTarget(unsigned int inFramebuffer, const PixelRect& inViewport);
// The viewport now set.
PixelRect Viewport();
void SetScissor(const PixelRect& inRect);
void DisableScissor();
// Clears colour and/or depth (to the far plane) inside the scissor, if one is on.
void Clear(bool inColour, bool inDepth, const Color& inColourValue = Color(0, 0, 0, 0));
void SetBlend(Blend inBlend);
void SetDepth(DepthTest inTest, bool inWrite);
void SetColourWrite(bool inOn);
void SetBackFaceCulling(bool inOn);
// Lets vertex shaders set gl_PointSize.
void SetProgramPointSize(bool inOn);
// A 2D texture (0: none) on a texture unit.
void BindTexture(int inUnit, unsigned int inTexture);

}  // namespace fw::gpu
