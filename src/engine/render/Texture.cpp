/*
 * Gives each texture object its own id from one process-wide counter; copying carries over
 * settings, size and version, but not the id.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace fw {
namespace {

uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Texture::Texture() : mId(NextTextureId()) {}

Texture::Texture(const Texture& o)
    : Asset(o),
      std::enable_shared_from_this<Texture>(),
      filterMode(o.filterMode),
      wrapMode(o.wrapMode),
      mWidth(o.mWidth),
      mHeight(o.mHeight),
      mId(NextTextureId()),
      mVersion(o.mVersion) {}

Texture& Texture::operator=(const Texture& o) {
  if (this == &o) return *this;
  Asset::operator=(o);
  filterMode = o.filterMode;
  wrapMode = o.wrapMode;
  mWidth = o.mWidth;
  mHeight = o.mHeight;
  // The copied version may equal the one this object had before, so only a new id surely tells the
  // new contents from the old.
  mId = NextTextureId();
  mVersion = o.mVersion;
  return *this;
}

}  // namespace fw
