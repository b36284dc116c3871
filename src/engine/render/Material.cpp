/*
 * Stores material properties in three maps by name: colours, floats and texture slots. Reads never
 * create an entry and fall back to white, 0, no texture, offset (0, 0) or scale (1, 1), while
 * setters create what they need.
 */
#include "engine/render/Material.h"

namespace fw {

// The shared_from_this base starts fresh, so the copy never hands out the original's ownership.
// Textures are shared with the original, not duplicated; new members must be added to this list by
// hand.
Material::Material(const Material& o)
    : Asset(o),
      std::enable_shared_from_this<Material>(),
      lit(o.lit),
      transparent(o.transparent),
      cullBack(o.cullBack),
      renderQueue(o.renderQueue),
      mColors(o.mColors),
      mFloats(o.mFloats),
      mTextures(o.mTextures) {}

Color Material::GetColor(std::string_view name) const {
  auto it = mColors.find(name);
  return it != mColors.end() ? it->second : Color::white();
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
  auto it = mTextures.find(name);
  return it != mTextures.end() ? &it->second : nullptr;
}

Texture* Material::GetTexture(std::string_view name) const {
  const TextureSlot* s = FindSlot(name);
  return s ? s->texture.get() : nullptr;
}

void Material::SetTexture(std::string_view name, TexturePtr t) { Slot(name).texture = std::move(t); }

void Material::SetTexture(std::string_view name, Texture* t) {
  TexturePtr shared = t ? t->weak_from_this().lock() : nullptr;
  // Not owned by a shared pointer: hold it without owning it.
  if (t && !shared) shared = TexturePtr(TexturePtr(), t);
  // A null texture still goes through, emptying the slot but keeping its offset and scale.
  SetTexture(name, std::move(shared));
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const TextureSlot* s = FindSlot(name);
  return s ? s->offset : Vector2(0, 0);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
  const TextureSlot* s = FindSlot(name);
  return s ? s->scale : Vector2(1, 1);
}

float Material::GetFloat(std::string_view name) const {
  auto it = mFloats.find(name);
  return it != mFloats.end() ? it->second : 0.0f;
}

// A slot made by setting just an offset or scale counts too, even with no texture in it.
bool Material::HasProperty(std::string_view name) const {
  return mColors.count(name) || mFloats.count(name) || mTextures.count(name);
}

}  // namespace fw
