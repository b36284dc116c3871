#pragma once
// The renderer's own insides, shared by its files and by nothing else: the GPU copies it keeps of meshes,
// textures and targets, its programs, and the state of the frame being drawn.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshPieces.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace fw {

class AlphaTexture;
class Camera;
class RenderTexture;
class Texture;

// GPU copies unused for this many frames are let go.
constexpr uint64_t kStaleFrames = 300;

inline void SetMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_TRUE, m.m); }

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  Bounds bounds;                  // in the mesh's own frame
  std::vector<MeshPiece> pieces;  // the index list in runs the renderer culls one by one
  uint64_t version = ~0ull;
  uint64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint texture = 0;
  bool mips = false;  // its mip levels are made
  uint64_t version = ~0ull;
  uint64_t lastUsed = 0;
};

struct GpuTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  bool drawn = false;
  uint64_t lastUsed = 0;
};

void ReleaseTarget(GpuTarget& t);
// (Re)makes a colour and depth target of the size; false if the driver refuses.
bool EnsureTarget(GpuTarget& t, int width, int height);
// The window's back buffer when window is set (framebuffer 0), else the target's own picture.
Texture2DPtr ReadTarget(const GpuTarget& t, bool window = false);

struct RenderSystem::Impl {
  GLuint lineProgram = 0;
  // The mesh program in its variants, linked when first used: bit 0 receives contact shadows, bit 1 gloss,
  // bit 2 the sea.
  // What every program drawing a mesh's surface takes alike: where the mesh and the camera are, and the fog.
  struct SurfaceUniforms {
    GLint model, normalMatrix, viewProjection, textureScaleOffset, cameraPosition, fog, fogColor, fogRange;
    void Find(GLuint program);
    void SetView(const Matrix4x4& viewProjection, const Vector3& cameraPosition) const;
    void SetModel(const Matrix4x4& model) const;
  };
  struct MeshProgram {
    GLuint program = 0;
    SurfaceUniforms surface;
    GLint mainTex, color, lit, lightDirection, lightColor, ambient, time, gloss, shadowCount, shadows, skyZenith,
        skyHorizon, sunColor, waveHeight, lowDetail;
  };
  static constexpr int kShadowsBit = 1, kGlossBit = 2, kWaterBit = 4;
  MeshProgram meshPrograms[8]{};
  MeshProgram& ProgramFor(int variant);
  struct ShadowProgram {
    GLuint program = 0;
    SurfaceUniforms surface;
    GLint caster, casterUp, reach, span;
  } shadowProgram;
  ShadowProgram& ShadowPass();
  struct {
    GLint viewProjection, pointSize;
  } line{};
  GLuint lineVao = 0, lineVbo = 0;
  GLuint whiteTexture = 0;
  // The driver's most anisotropic filtering; below 0 until asked.
  float maxAnisotropy = -1.0f;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  std::unordered_map<uint64_t, GpuTarget> targets;
  GpuTarget screen;
  // The world at a lower resolution, scaled up into the screen picture under the UI (low detail).
  GpuTarget scene;
  float sceneScale = 1.0f;  // while OnRender draws into the scene picture
  // The last frame's world is in the scene picture and not yet scaled under the UI into the screen picture:
  // Present then scales it straight into the window, saving a full-screen pass, and a capture composes it.
  bool composePending = false;
  // The window's back buffer as a target (framebuffer 0), at the size it was last presented at.
  GpuTarget window;
  // While OnRender draws the world straight into the window.
  bool drawIntoWindow = false;
  // The last frame, UI and all, is in the window's back buffer rather than the screen picture: a full-screen
  // copy saved; a capture reads the back buffer, so it is taken before the swap.
  bool inWindow = false;
  uint64_t frame = 0;

  // Per camera.
  Matrix4x4 viewProjection;
  Vector3 cameraPosition;

  GpuMesh* Upload(const Mesh& m);
  GLuint TextureFor(Texture* t);
  GLuint AlphaTextureFor(const AlphaTexture& t);
  GpuTarget* TargetFor(const RenderTexture& rt);
  // Where a camera draws: its texture, the low detail scene picture, the window or the screen picture, and the
  // scale of its viewport there. Null when that target cannot be made.
  GpuTarget* CameraTarget(const Camera& camera, float& scale);
  void Prune();
};

}  // namespace fw
