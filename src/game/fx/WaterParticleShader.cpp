#include "game/fx/WaterParticleShader.h"

#include "engine/render/OffscreenTarget.h"

namespace frostwake {
namespace {

// Points as camera-facing discs, sized in pixels from their world radius.
const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uRadius;
uniform float uPixelsPerUnit;  // projection scale times half the image height
out vec3 vCentre;
out vec3 vToCamera;
void main() {
  vec4 clip = uViewProjection * vec4(aPosition, 1.0);
  gl_Position = clip;
  gl_PointSize = clamp(uRadius * uPixelsPerUnit / max(clip.w, 0.01), 1.0, 96.0);
  vCentre = aPosition;
  vToCamera = normalize(uCameraPosition - aPosition);
}
)";

// Depth of the sphere's front at this pixel, so overlapping drops merge into one surface.
const char* kSplatDepthFragment = R"(#version 330 core
in vec3 vCentre;
in vec3 vToCamera;
uniform mat4 uViewProjection;
uniform float uRadius;
out vec4 oColour;
void main() {
  vec2 c = gl_PointCoord * 2.0 - 1.0;
  float r2 = dot(c, c);
  if (r2 > 1.0) discard;
  vec3 front = vCentre + vToCamera * sqrt(1.0 - r2) * uRadius;
  vec4 clip = uViewProjection * vec4(front, 1.0);
  gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
  oColour = vec4(1.0);
}
)";

const char* kThicknessFragment = R"(#version 330 core
out vec4 oColour;
void main() {
  vec2 c = gl_PointCoord * 2.0 - 1.0;
  float r2 = dot(c, c);
  if (r2 > 1.0) discard;
  oColour = vec4(vec3(0.18 * exp(-2.0 * r2)), 1.0);
}
)";

// Separable blur of the depth over covered pixels; the background (depth 1) stays background, and
// samples far behind or in front (another layer of spray) are left out.
const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uDepth;
uniform vec2 uStep;  // one texel across or down
uniform int uRadius;
void main() {
  float centre = texture(uDepth, vUv).r;
  if (centre >= 1.0) discard;
  float sum = 0.0, weights = 0.0;
  float sigma = float(uRadius) * 0.5 + 0.5;
  for (int i = -uRadius; i <= uRadius; ++i) {
    float d = texture(uDepth, vUv + uStep * float(i)).r;
    if (d >= 1.0 || abs(d - centre) > 0.002) continue;
    float w = exp(-float(i * i) / (2.0 * sigma * sigma));
    sum += d * w;
    weights += w;
  }
  gl_FragDepth = weights > 0.0 ? sum / weights : centre;
}
)";

// Screen-space normals from the blurred depth, a bluish body that thickens with the spray, a rim
// of sky where the surface turns away and a sun glint.
const char* kComposeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uDepth;
uniform sampler2D uThickness;
uniform vec2 uTexel;
uniform vec4 uWaterColour;
uniform vec3 uLight;  // towards the light, in screen space (x right, y up, z to the viewer)
uniform float uNear, uFar, uPixelsPerUnit;
out vec4 oColour;
float Linear(float d) { return uNear * uFar / (uFar - d * (uFar - uNear)); }
float Sample(vec2 uv, float fallback) {
  float d = texture(uDepth, uv).r;
  return d >= 1.0 ? fallback : Linear(d);
}
void main() {
  float d = texture(uDepth, vUv).r;
  if (d >= 1.0) { oColour = vec4(0.0); return; }
  float z = Linear(d);
  // Past the edge of the spray the surface curls away: the missing side counts as farther.
  float edge = z + 0.2;
  float dzx = Sample(vUv + vec2(uTexel.x, 0.0), edge) - Sample(vUv - vec2(uTexel.x, 0.0), edge);
  float dzy = Sample(vUv + vec2(0.0, uTexel.y), edge) - Sample(vUv - vec2(0.0, uTexel.y), edge);
  float texelWorld = z / uPixelsPerUnit;
  vec3 n = normalize(vec3(-dzx, -dzy, 2.0 * texelWorld));
  float thickness = texture(uThickness, vUv).r;
  float diffuse = 0.78 + 0.22 * max(dot(n, uLight), 0.0);
  float fresnel = pow(1.0 - n.z, 3.0);
  float glint = pow(max(dot(reflect(-uLight, n), vec3(0.0, 0.0, 1.0)), 0.0), 24.0);
  vec3 body = mix(vec3(0.92, 0.96, 1.0), uWaterColour.rgb, clamp(thickness * 1.6, 0.0, 1.0));
  vec3 colour = min(body * diffuse + vec3(0.9, 0.95, 1.0) * fresnel * 0.5 + vec3(glint), vec3(1.0));
  // Thin spray shows the scene through it; where drops pile up the water is nearly opaque.
  float alpha = clamp(0.35 + thickness * 1.5, 0.0, uWaterColour.a);
  // Premultiplied, so the overlay's filtered lookup blends the edge against nothing, not black.
  oColour = vec4(colour * alpha, alpha);
}
)";

// The water is worked on at a fraction of the screen's resolution: its edge is taken from the filtered
// (premultiplied) colour so it runs smoothly across the screen's pixels instead of in steps of a
// texel, and its depth from the nearest covered of the four texels around.
const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uWater;
uniform sampler2D uDepth;
uniform vec2 uTexel;
out vec4 oColour;
void main() {
  vec2 h = uTexel * 0.5;
  float d = min(min(texture(uDepth, vUv + vec2(-h.x, -h.y)).r, texture(uDepth, vUv + vec2(h.x, -h.y)).r),
                min(texture(uDepth, vUv + vec2(-h.x, h.y)).r, texture(uDepth, vUv + vec2(h.x, h.y)).r));
  if (d >= 1.0) discard;
  vec4 c = texture(uWater, vUv);
  if (c.a <= 0.004) discard;
  gl_FragDepth = d;
  oColour = c;
}
)";

}  // namespace

const char* WaterParticleShader::VertexSource(Pass inPass) {
  return inPass == kSplatDepth || inPass == kThickness ? kPointVertex : fw::FullScreenTriangle::VertexSource();
}

const char* WaterParticleShader::FragmentSource(Pass inPass) {
  switch (inPass) {
    case kSplatDepth:
      return kSplatDepthFragment;
    case kThickness:
      return kThicknessFragment;
    case kBlurX:
    case kBlurY:
      return kBlurFragment;
    case kCompose:
    default:
      return kComposeFragment;
  }
}

const char* WaterParticleShader::OverlayFragmentSource() { return kOverlayFragment; }

}  // namespace frostwake
