#include "engine/platform/Md5.h"

// The direct MD5 functions, which the digest API has superseded but the library still ships: that
// API first sets up its provider machinery, and the set-up costs more than all the game's digests
// together (it runs at every start, for the settings store's checks); these need no set-up at all.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

namespace fw {

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5_CTX context;
  MD5_Init(&context);
  MD5_Update(&context, bytes.data(), bytes.size());
  MD5_Final(digest, &context);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(2 * MD5_DIGEST_LENGTH, '0');
  for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return out;
}

}  // namespace fw
