#pragma once
// FNV-1a over bytes, for the fingerprints the engine keeps: the state and content hashes of
// the report and the text layout cache's keys. The start value is the one those hashes have
// always used, so their values do not change.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

struct Fnv1a {
  uint64_t value = 1469598103934665603ULL;

  void Add(const void* data, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ULL;
  }
  void Add(std::string_view s) { Add(s.data(), s.size()); }
};

}  // namespace eng
