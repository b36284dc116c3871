#pragma once
// How a mesh looks: a colour, textures with offset and scale by property name ("_MainTex"), floats
// by name, lit or unlit. Materials are assets: load one by resource path, or make one in code.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"

namespace fw {

class Material : public Asset, public std::enable_shared_from_this<Material> {
 public:
  Material() = default;
  explicit Material(const Color& c, bool isLit = true) : lit(isLit) { SetColor(c); }
  Material(const Material& o);
  Material& operator=(const Material& o) = delete;

  // The main colour is the property "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& c) { mColors[std::string(name)] = c; }

  // The main texture is the property "_MainTex".
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
  Texture* GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, TexturePtr t);
  // For textures registered as resources (or otherwise owned elsewhere, living at least as long).
  void SetTexture(std::string_view name, Texture* t);

  Vector2 GetTextureOffset(std::string_view name) const;
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset) { Slot(name).offset = offset; }
  void SetTextureScale(std::string_view name, Vector2 scale) { Slot(name).scale = scale; }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
  void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float v) { mFloats[std::string(name)] = v; }
  bool HasProperty(std::string_view name) const;

  bool lit = true;           // directional light + ambient; unlit shows colour times texture as is
  bool transparent = false;  // alpha-blended, drawn after the opaque meshes, far to near
  bool cullBack = true;      // back faces (counter-clockwise on screen) are not drawn
  int renderQueue = 0;       // draw order among materials of the same kind, low first

 private:
  struct TextureSlot {
    TexturePtr texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  TextureSlot& Slot(std::string_view name) { return mTextures[std::string(name)]; }
  const TextureSlot* FindSlot(std::string_view name) const;

  std::map<std::string, Color, std::less<>> mColors;
  std::map<std::string, float, std::less<>> mFloats;
  std::map<std::string, TextureSlot, std::less<>> mTextures;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace fw
