#pragma once
// Conversions for data handed over by platform services.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class AuxiliarC {
 public:
  // The low 32 bits.
  static int32_t ConverterLongParaInt(int64_t valor) { return static_cast<int32_t>(static_cast<uint32_t>(valor)); }
  static int64_t ConverterLongParaInt(int32_t valor) { return valor; }
  // UTF-16 code units in the device's byte order, returned as UTF-8. A trailing odd byte is
  // ignored and an unpaired surrogate becomes U+FFFD.
  static std::string GetString(const std::vector<uint8_t>& bytes);
};

}  // namespace game
