#pragma once
// MD5 (RFC 1321) as lower-case hexadecimal. Used for check values, never for secrecy.
#include <string>
#include <string_view>

namespace fw {

// The 32-digit lower-case hex digest of the bytes.
std::string Md5Hex(std::string_view bytes);

}  // namespace fw
