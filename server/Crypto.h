#pragma once
// Hashing, randomness and encodings the accounts rely on, over OpenSSL's libcrypto.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zan::server {

std::string Sha256Hex(std::string_view data);
// `bytes` random bytes from the system's CSPRNG, as lower-case hex.
std::string RandomHex(size_t bytes);
// A code of `length` characters from an alphabet without look-alikes (no 0/O, 1/I).
std::string RandomCode(size_t length);
// The tag a device writes into its replays: a one-way hash of its secret (the game computes
// the same), so a replay can be tied to the account its device signs in to.
std::string ReplayOwnerTag(std::string_view secret);
// The seed a run recorded with owner tag `owner` and `salt` must have (48 bits, as the game draws it).
uint64_t RunSeedFor(std::string_view owner, uint64_t salt);
bool ConstantTimeEqual(std::string_view a, std::string_view b);
// Strict standard base64 (padding required, no whitespace); nullopt on any bad character.
std::optional<std::string> Base64Decode(std::string_view in);
std::string Base64Encode(std::string_view in);

}  // namespace zan::server
