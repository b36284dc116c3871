/*
 * Turns the renderer's own state names into GL calls on whichever context is current, keeping no
 * copy of what was set. A setting therefore stays in force until a later call changes it, and
 * Viewport has to ask GL for its answer. The blend and depth setters switch the capability first
 * and then pick the function, which GL remembers even while the capability is off.
 */
#include "engine/render/GpuState.h"

#include <epoxy/gl.h>

namespace fw::gpu {
namespace {

void Toggle(GLenum inCapability, bool inOn) {
  if (inOn)
    glEnable(inCapability);
  else
    glDisable(inCapability);
}

}  // namespace

void BindTarget(unsigned int inFramebuffer, const PixelRect& inViewport) {
  glBindFramebuffer(GL_FRAMEBUFFER, inFramebuffer);
  glViewport(inViewport.x, inViewport.y, inViewport.width, inViewport.height);
}

PixelRect Viewport() {
  GLint v[4] = {0, 0, 1, 1};
  glGetIntegerv(GL_VIEWPORT, v);
  return {v[0], v[1], v[2], v[3]};
}

void SetScissor(const PixelRect& inRect) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(inRect.x, inRect.y, inRect.width, inRect.height);
}

void DisableScissor() { glDisable(GL_SCISSOR_TEST); }

void Clear(bool inColour, bool inDepth, const Color& inColourValue) {
  GLbitfield mask = 0;
  if (inColour) {
    glClearColor(inColourValue.r, inColourValue.g, inColourValue.b, inColourValue.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (inDepth) {
    glClearDepth(1.0);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  // GL clears through the write masks, so a depth clear needs depth writes on and a colour clear
  // needs colour writes on.
  if (mask) glClear(mask);
}

void SetBlend(Blend inBlend) {
  Toggle(GL_BLEND, inBlend != Blend::kOff);
  switch (inBlend) {
    case Blend::kOff:
      break;
    case Blend::kAdditive:
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case Blend::kPremultiplied:
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::kOver:
      // Alpha has factors of its own so that coverage piles up: 0.5 over 0.5 leaves 0.5 + 0.5 *
      // 0.5 = 0.75, where the colour factors would leave 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

void SetDepth(DepthTest inTest, bool inWrite) {
  // With the test off GL writes no depth either, whatever inWrite says; kAlways is the way to
  // write without comparing.
  Toggle(GL_DEPTH_TEST, inTest != DepthTest::kOff);
  switch (inTest) {
    case DepthTest::kOff:
      break;
    case DepthTest::kLess:
      glDepthFunc(GL_LESS);
      break;
    case DepthTest::kLessEqual:
      glDepthFunc(GL_LEQUAL);
      break;
    case DepthTest::kAlways:
      glDepthFunc(GL_ALWAYS);
      break;
  }
  glDepthMask(inWrite ? GL_TRUE : GL_FALSE);
}

void SetColourWrite(bool inOn) {
  const GLboolean on = inOn ? GL_TRUE : GL_FALSE;
  glColorMask(on, on, on, on);
}

void SetBackFaceCulling(bool inOn) { Toggle(GL_CULL_FACE, inOn); }

void SetProgramPointSize(bool inOn) { Toggle(GL_PROGRAM_POINT_SIZE, inOn); }

void BindTexture(int inUnit, unsigned int inTexture) {
  glActiveTexture(GL_TEXTURE0 + inUnit);
  glBindTexture(GL_TEXTURE_2D, inTexture);
}

}  // namespace fw::gpu
