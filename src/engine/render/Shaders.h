#pragma once
// The renderer's two programs: lit (or unlit) meshes, and coloured lines and points.

namespace fw::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTextureScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv * uTextureScaleOffset.xy + uTextureScaleOffset.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// The mesh fragment program without its first line: the renderer puts "#version 330 core" and the
// variant's defines in front (WATER: the sea; GLOSS: highlights and sky sheen; SHADOWS: receives contact
// shadows). Each feature is compiled in only where a material uses it: a software rasteriser runs both
// sides of a branch, so one program with all of them costs every mesh the price of the sea.
inline constexpr const char* kMeshFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uTime;
uniform float uGloss;        // 0 matte snow .. 1 polished ice
uniform int uShadowCount;
uniform vec4 uShadows[4];    // xyz the caster, w its blob's radius
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSunColor;
uniform float uWaveHeight;
uniform int uLowDetail;
out vec4 fragColor;

#if defined(WATER) || defined(GLOSS)
vec3 skyColor(vec3 d) {
  float h = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uSkyHorizon, uSkyZenith, sqrt(h));
  float s = max(dot(d, -uLightDirection), 0.0);
  return c + uSunColor * (pow(s, 400.0) * 3.0 + pow(s, 6.0) * 0.2);
}
#endif

#ifdef WATER
// Gradient of a sum of travelling waves; the sea's normal bends with it.
vec2 waveSlope(vec2 p) {
  const vec3 w[5] = vec3[5](vec3(0.8, 0.6, 0.045), vec3(-0.5, 0.87, 0.07), vec3(0.98, -0.2, 0.11),
                            vec3(0.3, 0.95, 0.23), vec3(-0.9, 0.43, 0.37));
  vec2 g = vec2(0.0);
  int count = uLowDetail != 0 ? 2 : 5;
  for (int i = 0; i < count; ++i) {
    float k = w[i].z;
    float a = uWaveHeight / (1.0 + float(i) * 0.9);
    float phase = dot(w[i].xy, p) * k + uTime * sqrt(9.8 * k);
    g += w[i].xy * (a * k * cos(phase));
  }
  return g;
}
#endif

#ifdef SHADOWS
float contactShade(vec3 p, vec3 n) {
  float shade = 1.0;
  for (int i = 0; i < uShadowCount; ++i) {
    vec3 d = uShadows[i].xyz - p;
    float above = dot(d, n);
    float r = length(d - n * above);
    float radius = uShadows[i].w * (1.0 + max(above, 0.0) * 0.06);
    float k = (1.0 - smoothstep(radius * 0.35, radius, r)) * step(-0.5, above) * clamp(1.0 - above / 14.0, 0.0, 1.0);
    shade *= 1.0 - k * 0.6;
  }
  return shade;
}
#endif

void main() {
  vec4 base = texture(uMainTex, vUv) * uColor * vColor;
  vec3 rgb = base.rgb;
  vec3 toEye = uCameraPosition - vWorld;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 0.001);
#ifdef WATER
  // Far off the waves shrink below a pixel: flatten them, or the sea glitters as noise.
  vec2 slope = waveSlope(vWorld.xz) / (1.0 + distance * 0.004);
  vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
  float cosine = clamp(dot(n, v), 0.0, 1.0);
  float fresnel = 0.04 + 0.96 * pow(1.0 - cosine, 5.0);
  vec3 r = reflect(-v, n);
  r.y = abs(r.y);
  vec3 deep = base.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0) * 0.5);
  rgb = mix(deep, skyColor(r), fresnel);
  if (uLowDetail == 0) rgb += uLightColor * pow(max(dot(n, normalize(v - uLightDirection)), 0.0), 220.0) * 1.5;
#ifdef SHADOWS
  rgb *= contactShade(vWorld, vec3(0.0, 1.0, 0.0));
#endif
#else
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    rgb = base.rgb * (uAmbient + uLightColor * diffuse);
#ifdef GLOSS
    vec3 h = normalize(v - uLightDirection);
    rgb += uLightColor * pow(max(dot(n, h), 0.0), 16.0 + 80.0 * uGloss) * uGloss;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
    rgb = mix(rgb, skyColor(reflect(-v, n)), rim * uGloss * 0.6);
#endif
#ifdef SHADOWS
    rgb *= contactShade(vWorld, n);
#endif
  }
#endif
  if (uFog != 0) {
    float f = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uPointSize;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_PointSize = uPointSize;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace fw::shaders
