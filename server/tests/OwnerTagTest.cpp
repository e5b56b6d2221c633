// The game writes the owner tag into its replays with its own SHA-256 (no crypto library on the
// web); the service computes the tag from the secret with libcrypto. They must agree.
#include <gtest/gtest.h>

#include <string>

#include "game/online/Sha256.h"
#include "server/Crypto.h"

TEST(OwnerTag, TheGamesHashAgreesWithLibcryptoAcrossBlockEdges) {
  EXPECT_EQ(game::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(game::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // Every length around the one- and two-block paddings (55, 56, 63, 64, 119, 120 bytes).
  std::string s;
  for (int n = 0; n < 200; ++n) {
    ASSERT_EQ(game::Sha256Hex(s), zan::server::Sha256Hex(s)) << n << " bytes";
    s.push_back(static_cast<char>('a' + n % 26 + (n % 7 == 0 ? 128 : 0)));
  }
  EXPECT_EQ(zan::server::ReplayOwnerTag("secret").size(), 32u);
  EXPECT_EQ(game::Sha256Hex("zandorinho replay owner\nsecret").substr(0, 32), zan::server::ReplayOwnerTag("secret"));
}
