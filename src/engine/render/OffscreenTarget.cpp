/*
 * Makes textures that can be drawn into, attaches them to a framebuffer, and draws a triangle over
 * the whole viewport to fill them. A pass creates its textures first, binds them through
 * OffscreenTarget, draws with its own program, and samples the result later by texture name. The
 * GL objects are made on first use and their names zeroed on release, so each object can be used
 * again after Release.
 */
#include "engine/render/OffscreenTarget.h"

#include <epoxy/gl.h>

namespace fw {

void OffscreenTexture::Create(Kind inKind, int inWidth, int inHeight) {
  inWidth = inWidth > 0 ? inWidth : 1;
  inHeight = inHeight > 0 ? inHeight : 1;
  // Cheap to call every frame: an unchanged kind and size keeps the texture and its contents. The
  // size is clamped to at least 1 first, so a 0 by 0 request compares as 1 by 1.
  if (mName && mKind == inKind && mWidth == inWidth && mHeight == inHeight) return;
  Release();
  mKind = inKind;
  mWidth = inWidth;
  mHeight = inHeight;
  glGenTextures(1, &mName);
  glBindTexture(GL_TEXTURE_2D, mName);
  if (inKind == Kind::kDepth) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, inWidth, inHeight, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Comparison off makes a sampler return the stored depth itself rather than a pass or fail
    // result.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, inWidth, inHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps, and with level 0 alone the texture would be
    // incomplete, so a plain filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void OffscreenTexture::Release() {
  if (mName) glDeleteTextures(1, &mName);
  mName = 0;
  mWidth = mHeight = 0;
}

bool OffscreenTarget::Bind(const OffscreenTexture* inColour, const OffscreenTexture* inDepth) {
  if (!mFbo) glGenFramebuffers(1, &mFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
  // Name 0 detaches, so an attachment from an earlier Bind does not linger when this one passes
  // null.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, inColour ? inColour->name() : 0, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, inDepth ? inDepth->name() : 0, 0);
  // A depth-only pass has no colour attachment to write to, so its draw buffer is set to none.
  const GLenum buffer = inColour ? GL_COLOR_ATTACHMENT0 : GL_NONE;
  glDrawBuffers(1, &buffer);
  const OffscreenTexture* sized = inColour ? inColour : inDepth;
  if (sized) glViewport(0, 0, sized->width(), sized->height());
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void OffscreenTarget::Release() {
  if (mFbo) glDeleteFramebuffers(1, &mFbo);
  mFbo = 0;
}

void FullScreenTriangle::Draw() {
  // The core profile refuses to draw without a vertex array bound, even when no attribute is read.
  if (!mVao) glGenVertexArrays(1, &mVao);
  glBindVertexArray(mVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void FullScreenTriangle::Release() {
  if (mVao) glDeleteVertexArrays(1, &mVao);
  mVao = 0;
}

const char* FullScreenTriangle::VertexSource() {
  // Vertices 0, 1 and 2 get p = (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3)
  // in clip space. The viewport is the part where p stays within 0..1; the rest is clipped away.
  return R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

}  // namespace fw
