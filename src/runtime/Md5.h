#pragma once

#include <string>
#include <string_view>

namespace rt {

// MD5 of the bytes as 32 lower-case hex digits; "" if the digest fails.
std::string Md5Hex(std::string_view bytes);

}  // namespace rt
