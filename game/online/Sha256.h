#pragma once
// SHA-256 (FIPS 180-4), for the replay owner tag: the game has no crypto library on the web.
#include <string>
#include <string_view>

namespace game {

// The digest of `dados` in lowercase hex (64 characters).
std::string Sha256Hex(std::string_view dados);

}  // namespace game
