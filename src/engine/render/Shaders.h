/*
 * GLSL sources held as string constants, in vertex and fragment pairs. Within a pair, the vertex
 * outputs must match the fragment inputs by name and type, and the attribute locations must match
 * the vertex layout that the drawing code binds.
 */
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

// Back faces flip the normal, so both sides take light. Fog grows linearly between the two ends of
// uFogRange: with (10, 30), a point 20 away is half fog. The 0.001 floor keeps equal ends from
// dividing by zero. Alpha is left alone by light and fog.
inline constexpr const char* kMeshFragment = R"(#version 330 core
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
out vec4 fragColor;
void main() {
  vec4 base = texture(uMainTex, vUv) * uColor * vColor;
  vec3 rgb = base.rgb;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    rgb = base.rgb * (uAmbient + uLightColor * diffuse);
  }
  if (uFog != 0) {
    float d = length(vWorld - uCameraPosition);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, base.a);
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
