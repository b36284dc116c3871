#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Md5.h"

namespace {

// The test suite of RFC 1321, appendix A.5.
TEST(Md5Test, MatchesTheRfcSuite) {
  struct Case {
    const char* text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) EXPECT_EQ(fw::Md5Hex(c.text), c.digest) << '"' << c.text << '"';
}

TEST(Md5Test, HashesEmbeddedZeroAndHighBytes) {
  // The bytes themselves count, not a C string: a zero byte must not end the input.
  std::string withZero("a\0b", 3);
  EXPECT_NE(fw::Md5Hex(withZero), fw::Md5Hex("a"));
  std::string digest = fw::Md5Hex("\xc3\xa9");  // UTF-8 of e-acute
  ASSERT_EQ(digest.size(), 32u);
  for (char c : digest) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << digest;
}

}  // namespace
