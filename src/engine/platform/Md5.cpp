/*
 * Hashes the bytes with OpenSSL and spells the digest out as hex; a failure at any stage is logged
 * and gives an empty string.
 */
#include "engine/platform/Md5.h"

#include <openssl/evp.h>

#include <memory>

#include "engine/scene/Log.h"

namespace fw {

std::string Md5Hex(std::string_view bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
    LogError("Md5: the digest could not be computed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits go first, so the byte 0xa5 becomes "a5" and 16 bytes become 32 digits.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0f];
  }
  return out;
}

}  // namespace fw
