#pragma once
// The renderer's programs: lit (or unlit) meshes, the contact shadows laid over them, and coloured lines and
// points.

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
// The shadow pass draws the same meshes again: their depth must come out the same to the bit.
invariant gl_Position;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv * uTextureScaleOffset.xy + uTextureScaleOffset.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// One caster's blob on a surface at p facing n: the light left, 1 outside it. Both the mesh program and
// the shadow pass use it, so the blob looks the same whichever draws it. Its spread below the caster (0.06) is
// ContactShadows::kSpreadBelow.
inline constexpr const char* kCasterShade = R"(
float casterShade(vec4 caster, vec3 p, vec3 n) {
  vec3 d = caster.xyz - p;
  float above = dot(d, n);
  float r = length(d - n * above);
  float radius = caster.w * (1.0 + max(above, 0.0) * 0.06);
  float k = (1.0 - smoothstep(radius * 0.35, radius, r)) * step(-0.5, above) * clamp(1.0 - above / 14.0, 0.0, 1.0);
  return 1.0 - k * 0.6;
}
)";

// The mesh fragment program without its first line: the renderer puts "#version 330 core", the
// variant's defines and kCasterShade in front (WATER: the sea; GLOSS: highlights and sky sheen; SHADOWS: receives
// contact shadows). Each feature is compiled in only where a material uses it: a software rasteriser runs both sides of
// a branch, so one program with all of them costs every mesh the price of the sea.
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
  for (int i = 0; i < uShadowCount; ++i) shade *= casterShade(uShadows[i], p, n);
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

// One caster's blob laid over lit meshes already drawn, without the shadow loop on every pixel of theirs:
// drawn again with the same vertex program, depth equal, only inside the caster's rectangle on screen,
// blended (one, source alpha) so that the fogged colour comes out as if the mesh had been shaded before
// its fog. Needs "#version 330 core" and kCasterShade in front. The blob fades out towards the rectangle's
// box: uReach across from the line along uCasterUp through the caster, uSpan along it.
inline constexpr const char* kShadowPassFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uCaster;     // xyz the caster, w its blob's radius
uniform vec3 uCasterUp;
uniform float uReach;
uniform vec2 uSpan;       // from and to below the caster along uCasterUp
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 d = uCaster.xyz - vWorld;
  float below = dot(d, uCasterUp);
  float across = length(d - uCasterUp * below);
  float halfSpan = 0.5 * (uSpan.y - uSpan.x);
  float inside = (1.0 - smoothstep(uReach * 0.85, uReach, across)) *
                 (1.0 - smoothstep(halfSpan - 0.2, halfSpan, abs(below - 0.5 * (uSpan.x + uSpan.y))));
  float shade = mix(1.0, casterShade(uCaster, vWorld, n), inside);
  float f = 0.0;
  if (uFog != 0) f = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  // mix(c * shade, fog, f) = mix(c, fog, f) * shade + fog * f * (1 - shade)
  fragColor = vec4(uFogColor * (f * (1.0 - shade)), shade);
}
)";

// Positions are already in world space, so there is no model matrix. gl_PointSize counts only
// while GL_PROGRAM_POINT_SIZE is enabled.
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
