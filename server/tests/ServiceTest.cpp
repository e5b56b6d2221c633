// The service end to end over HTTP, the same cases on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <thread>

#include "ServerHarness.h"

using namespace zan::test;

namespace {

// 2027-01-02 23:59:00 UTC and the following midnight.
constexpr int64_t kJan2Late = 1798934340;
// 60 seconds after kJan2Late. It is 20821 times 86400, so it is the first second of a UTC day, and
// offsets added to it read as time since midnight: + 300 is 00:05, + 3600 is 01:00.
constexpr int64_t kJan3Midnight = 1798934400;

// Runs a test against its own server process, database and folder; the parameter picks the store.
// Tests go through Call for raw requests and through SignIn and Submit for the common steps, which
// share secretOf_: SignIn records which secret belongs to a session and Submit uses it to mark a
// replay as that device's. Members are destroyed in reverse order, so server_ must stay declared
// after dir_: the process object goes first, and only then is the folder with its database and
// token file removed.
class ServiceTest : public ::testing::TestWithParam<std::string> {
 protected:
  // The token file must be complete before the server is given its path; the temporary stream
  // closes, and so flushes, at the end of its statement. Without PostgreSQL, GTEST_SKIP returns
  // from here with server_ still null, and googletest then does not run the test body, so Call has
  // no null server to meet.
  void SetUp() override {
    tokenFile_ = dir_.path + "/admin-token";
    std::ofstream(tokenFile_) << kAdminToken << "\n";
    if (GetParam() == "sqlite") {
      db_ = "sqlite:" + dir_.path + "/z.db";
    } else {
      std::string why;
      PgCluster* pg = PgCluster::Get(why);
      if (!pg) GTEST_SKIP() << why;
      db_ = pg->NewDatabase();
    }
    // The short verification limit matters to the replay that is built to hang: its refusal comes
    // after a fraction of a second instead of holding up the test.
    server_ = std::make_unique<ServerProcess>(db_, std::vector<std::string>{"--verify-timeout-ms", "400"}, tokenFile_);
  }
  Reply Call(const std::string& m, const std::string& p, const json& b = nullptr, const std::string& t = "",
             const httplib::Headers& h = {}) {
    return server_->Call(m, p, b, t, h);
  }
  // Adding a billion keeps the number ten digits long for the small n used here, so ids differ
  // only in their digits: Device(1) is "device-1000000001-xx".
  static std::string Device(int n) { return "device-" + std::to_string(1000000000 + n) + "-xx"; }
  // The letter repeats after 26 devices, and the number at the end keeps secrets distinct:
  // Secret(1) is forty 'b' and "1", Secret(27) is forty 'b' and "27".
  static std::string Secret(int n) { return std::string(40, char('a' + n % 26)) + std::to_string(n); }
  // Signs device n in (creating its account on first use) and returns the session token.
  std::string SignIn(int n, const std::string& name = "") {
    // The name is left out of the request when empty, so signing in a known device this way asks
    // for no name change.
    json b = {{"device_id", Device(n)}, {"secret", Secret(n)}};
    if (!name.empty()) b["name"] = name;
    Reply r = Call("POST", "/api/v1/signin", b);
    // 201 means the account was created by this call, 200 that the device was known. Tests that
    // care which of the two happened call the route directly instead of using this helper.
    EXPECT_TRUE(r.status == 200 || r.status == 201) << r.body;
    // Submit looks the secret up by token. A token obtained in another way, by linking or by a
    // direct sign-in call, is not in the map unless the test puts it there.
    secretOf_[r.body.value("token", "")] = Secret(n);
    return r.body.value("token", "");
  }
  // Submits a run; a replay that names no owner is taken as recorded on the submitter's device.
  Reply Submit(const std::string& token, int64_t score, int64_t distance, std::string replay, bool daily = false,
               int64_t now = 0) {
    // A replay that already has an owner line is sent untouched, which lets a test submit one
    // device's replay in another's session. With an unknown token the replay also goes out as it
    // is, still without an owner.
    if (replay.find("\nowner=") == std::string::npos && secretOf_.count(token))
      replay = OwnedBy(replay, OwnerTag(secretOf_[token]));
    httplib::Headers h;
    // Zero means the server's own clock. The two headers go together because the server answers
    // 403 to a fake time without the admin token.
    if (now) h = {{"X-Admin-Token", kAdminToken}, {"X-Fake-Now", std::to_string(now)}};
    return Call("POST", "/api/v1/runs",
                {{"score", score}, {"distance", distance}, {"daily", daily}, {"replay", Base64(replay)}}, token, h);
  }
  static httplib::Headers At(int64_t now) {
    return {{"X-Admin-Token", kAdminToken}, {"X-Fake-Now", std::to_string(now)}};
  }

  TempDir dir_;
  std::map<std::string, std::string> secretOf_;  // session token -> its device's secret
  std::string tokenFile_, db_;
  std::unique_ptr<ServerProcess> server_;
};

TEST_P(ServiceTest, SignInKeepsOnlyTheDeviceAndItsSecretAndValidatesNames) {
  // Device 1 signs in twice with the same secret: 201 and then 200, with the same friend code but
  // a different token. The friend code serves as the identity of the account here, and both
  // sessions stay open, which the sign-out check below depends on.
  Reply first =
      Call("POST", "/api/v1/signin", {{"device_id", Device(1)}, {"secret", Secret(1)}, {"name", "Zé Runner"}});
  ASSERT_EQ(first.status, 201) << first.body;
  EXPECT_EQ(first.body["account"]["name"], "Zé Runner");
  Reply again = Call("POST", "/api/v1/signin", {{"device_id", Device(1)}, {"secret", Secret(1)}});
  ASSERT_EQ(again.status, 200);
  EXPECT_EQ(again.body["account"]["friend_code"], first.body["account"]["friend_code"]);
  EXPECT_NE(again.body["token"], first.body["token"]);

  // A known device with the wrong secret gets 401 and no second account; the next line sends a
  // token that belongs to no session.
  EXPECT_EQ(Call("POST", "/api/v1/signin", {{"device_id", Device(1)}, {"secret", Secret(2)}}).status, 401);
  EXPECT_EQ(Call("GET", "/api/v1/me", nullptr, std::string(64, 'f')).status, 401);

  // Two characters are too few and three are enough. Spaces are refused at either end and when
  // doubled, but a single one inside is fine, as in "Ça va". The multiplication sign U+00D7 lies
  // between the accented letters Ö (U+00D6) and Ø (U+00D8), so a check that takes that whole range
  // as letters would wrongly let it through.
  struct Case {
    const char* name;
    int status;
  } names[] = {{"Ana", 200},      {"Lu", 400},       {"Seventeen chars!!", 400}, {" Ana", 400},
               {"Ana  Bia", 400}, {"Ana;DROP", 400}, {"Müller-Łukasz", 200},     {"a\u00d7b", 400},
               {"Ana ", 400},     {"Ça va", 200}};
  std::string token = again.body["token"];
  for (const auto& c : names)
    EXPECT_EQ(Call("PUT", "/api/v1/me/name", {{"name", c.name}}, token).status, c.status) << c.name;

  // Bytes that are not UTF-8 never become a name.
  EXPECT_EQ(Call("PUT", "/api/v1/me/name", json("{\"name\": \"ab\xff\xfe\"}"), token).status, 400);

  // Signing out ends that session only.
  std::string other = first.body["token"];
  // Both tokens belong to the same device and account: the one from the second sign-in is ended,
  // the one from the first must go on working.
  EXPECT_EQ(Call("POST", "/api/v1/signout", nullptr, token).status, 204);
  EXPECT_EQ(Call("GET", "/api/v1/me", nullptr, token).status, 401);
  EXPECT_EQ(Call("GET", "/api/v1/me", nullptr, other).status, 200);

  // Malformed input is refused before it reaches the database.
  EXPECT_EQ(Call("POST", "/api/v1/signin", {{"device_id", "short"}, {"secret", Secret(1)}}).status, 400);
  // json(text) holds the text as a string value and does not parse it, so the library raises no
  // error here over what the text contains.
  EXPECT_EQ(Call("POST", "/api/v1/signin", json("[1,2]")).status, 400);
  // Forty nested arrays take only 80 characters, so it is not their size that gets them refused.
  EXPECT_EQ(Call("POST", "/api/v1/signin", json(std::string(40, '[') + std::string(40, ']'))).status, 400);
  // 300 * 1024 is 307200 bytes of blanks. The answer must be 413 for the size, not the 400 given
  // for malformed content.
  EXPECT_EQ(Call("POST", "/api/v1/signin", json(std::string(300 * 1024, ' '))).status, 413);
}

TEST_P(ServiceTest, ALinkCodeMovesASecondDeviceToTheAccountOnce) {
  std::string a = SignIn(1, "Phone");
  // The code is issued to a signed-in session. Device 2 has never signed in at this point, so
  // linking is what first makes it known to the server.
  Reply code = Call("POST", "/api/v1/me/link-code", nullptr, a);
  ASSERT_EQ(code.status, 201);
  json link = {{"device_id", Device(2)}, {"secret", Secret(2)}, {"code", code.body["code"]}};
  // A wrong guess by device 3 gets 404 and must leave the real code usable, since the link right
  // after it has to succeed.
  EXPECT_EQ(
      Call("POST", "/api/v1/link", {{"device_id", Device(3)}, {"secret", Secret(3)}, {"code", "AAAAAAAA"}}).status,
      404);
  Reply linked = Call("POST", "/api/v1/link", link);
  ASSERT_EQ(linked.status, 200) << linked.body;
  EXPECT_EQ(linked.body["account"]["name"], "Phone");
  EXPECT_EQ(Call("POST", "/api/v1/link", {{"device_id", Device(4)}, {"secret", Secret(4)}, {"code", code.body["code"]}})
                .status,
            404);  // used
  // The desktop signs in on its own afterwards and lands on the same account.
  Reply desk = Call("POST", "/api/v1/signin", {{"device_id", Device(2)}, {"secret", Secret(2)}});
  // An equal friend code shows it is the same account; a sign-in that created a new one would
  // bring a code of its own.
  EXPECT_EQ(desk.body["account"]["friend_code"], linked.body["account"]["friend_code"]);
}

TEST_P(ServiceTest, VerifiedRunsFillTheBoardsRanksAndNeighbours) {
  std::vector<std::string> tokens;
  // Signing in by rising index makes player i's account older than player i + 1's, which is the
  // order that decides ties further down.
  for (int i = 0; i < 15; ++i) tokens.push_back(SignIn(i, "Runner " + std::to_string(i)));
  // Scores 100, 200, ... 1500; player 7 also runs twice, the best counts and both add up.
  for (int i = 0; i < 15; ++i) {
    Reply r = Submit(tokens[i], (i + 1) * 100, (i + 1) * 10, TestReplay((i + 1) * 100, (i + 1) * 10, "", "a"));
    ASSERT_EQ(r.status, 201) << r.body;
  }
  // Player 7 already has 800 points and 80 distance. The second run of 50 and 5 leaves the best at
  // 800 and brings the totals to 850 and 85.
  Reply second = Submit(tokens[7], 50, 5, TestReplay(50, 5, "", "b"));
  ASSERT_EQ(second.status, 201);
  EXPECT_EQ(second.body["values"]["best_score"], 800);
  EXPECT_EQ(second.body["values"]["total_score"], 850);
  EXPECT_EQ(second.body["values"]["total_distance"], 85);

  // Reading the top of a board takes no session, unlike the around view, which answers 401 without
  // one at the end of this test.
  Reply top = Call("GET", "/api/v1/boards/best_score");
  ASSERT_EQ(top.status, 200);
  ASSERT_EQ(top.body["entries"].size(), 15u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Runner 14");
  EXPECT_EQ(top.body["entries"][0]["value"], 1500);
  EXPECT_EQ(top.body["entries"][0]["verified"], true);
  EXPECT_EQ(top.body["entries"][14]["rank"], 15);

  Reply around = Call("GET", "/api/v1/boards/best_score?view=around", nullptr, tokens[7]);
  ASSERT_EQ(around.status, 200);
  // Five above, the player and five below make 11. Seven players beat 800 (900 to 1500), so player
  // 7 is 8th and the window covers ranks 3 to 13. Entry k = 0 is rank 3 with 1300, k = 5 is player
  // 7 with 800, and k = 10 is rank 13 with 300.
  ASSERT_EQ(around.body["entries"].size(), 11u);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(around.body["entries"][k]["rank"], 3 + k);
    EXPECT_EQ(around.body["entries"][k]["value"], (13 - k) * 100);
  }
  EXPECT_EQ(around.body["entries"][5]["me"], true);
  EXPECT_EQ(around.body["me"]["rank"], 8);
  // At the top edge there is nobody above.
  Reply edge = Call("GET", "/api/v1/boards/best_score?view=around", nullptr, tokens[14]);
  // The leader and the five below make 6; the window is cut at the top and not filled up with more
  // players from below.
  EXPECT_EQ(edge.body["entries"].size(), 6u);
  EXPECT_EQ(edge.body["entries"][0]["rank"], 1);

  // Equal scores: the older account ranks first, and ranks stay distinct.
  std::string late = SignIn(40, "Late Tie");
  // 800 ties with player 7, whose second run did not lower the best. Seven players are above both,
  // so the older account keeps rank 8 and the newcomer gets 9.
  ASSERT_EQ(Submit(late, 800, 1, TestReplay(800, 1, "", "tie")).status, 201);
  Reply tie = Call("GET", "/api/v1/ranks", nullptr, late);
  EXPECT_EQ(tie.body["ranks"]["best_score"]["rank"], 9);
  EXPECT_EQ(Call("GET", "/api/v1/ranks", nullptr, tokens[7]).body["ranks"]["best_score"]["rank"], 8);
  // A player with no daily run has null for that board, not a rank with a value of zero.
  EXPECT_TRUE(tie.body["ranks"]["daily"].is_null());

  // Friends: mutual once added by code.
  std::string code3 = Call("GET", "/api/v1/me", nullptr, tokens[3]).body["account"]["friend_code"];
  // Player 7 does the adding but player 3 does the asking, so the two entries show that the
  // friendship holds from the other side too: 850 for player 7, then player 3's own 400.
  EXPECT_EQ(Call("POST", "/api/v1/friends", {{"friend_code", code3}}, tokens[7]).status, 204);
  Reply friends = Call("GET", "/api/v1/boards/total_score?view=friends", nullptr, tokens[3]);
  ASSERT_EQ(friends.body["entries"].size(), 2u);
  EXPECT_EQ(friends.body["entries"][0]["value"], 850);
  EXPECT_EQ(friends.body["entries"][1]["me"], true);
  EXPECT_EQ(Call("GET", "/api/v1/boards/nope").status, 404);
  EXPECT_EQ(Call("GET", "/api/v1/boards/best_score?view=around").status, 401);
}

// Ranks come from bucket counts at two resolutions plus a count inside the smallest bucket:
// values on both sides of bucket edges, ties, a player moving up and one leaving must all
// give the same ranks as plain ordering.
TEST_P(ServiceTest, RanksAreExactAcrossBucketEdges) {
  // Powers of two (64, 4096, 1048576) and 8192 stand next to their neighbours. The second 8192 is
  // the tie, and 70000 and 70001 differ by one with no multiple of 64 between them, so they need
  // telling apart at the finest level.
  std::vector<int64_t> values = {63, 64, 4095, 4096, 4097, 8191, 8192, 8192, 8193, 70000, 70001, 1048575, 1048576};
  std::vector<std::string> tokens;
  for (size_t i = 0; i < values.size(); ++i) {
    // Accounts are made in index order, so among equal values the lower index is the older
    // account. The tie rule in check relies on this.
    tokens.push_back(SignIn(int(100 + i), "Edge " + std::to_string(i)));
    ASSERT_EQ(Submit(tokens[i], values[i], 1, TestReplay(values[i], 1, "", "edge" + std::to_string(i))).status, 201);
  }
  // Works out each expected rank by brute force: one, plus the remaining players with a larger
  // value, plus those with an equal value and a lower index. For the second 8192 (index 7) five
  // values are larger and index 6 ties ahead of it, giving rank 7. It captures by reference, so
  // later changes to values and tokens are what it compares against.
  auto check = [&](const char* when) {
    for (size_t i = 0; i < values.size(); ++i) {
      // An empty token marks a player who has left: not asked for a rank, and not counted in
      // anyone else's.
      if (tokens[i].empty()) continue;
      int64_t expected = 1;
      for (size_t k = 0; k < values.size(); ++k)
        if (!tokens[k].empty() && (values[k] > values[i] || (values[k] == values[i] && k < i))) ++expected;
      Reply r = Call("GET", "/api/v1/ranks", nullptr, tokens[i]);
      EXPECT_EQ(r.body["ranks"]["best_score"]["rank"], expected) << when << ": value " << values[i];
      // The rank must also agree in the around view, where the player's own entry is found by its
      // "me" flag.
      Reply around = Call("GET", "/api/v1/boards/best_score?view=around", nullptr, tokens[i]);
      for (const json& e : around.body["entries"]) {
        if (e.value("me", false)) {
          EXPECT_EQ(e["rank"], expected) << when << ": around, value " << values[i];
        }
      }
    }
  };
  check("seeded");
  // 4096 moves past 8193 (another bucket of both resolutions), then 70001 leaves.
  ASSERT_EQ(Submit(tokens[3], 9000, 1, TestReplay(9000, 1, "", "up")).status, 201);
  // The expectation has to follow the new best. Index 3 goes from rank 10 to rank 5, below 70000,
  // 70001, 1048575 and 1048576, and the five players it passed each drop by one.
  values[3] = 9000;
  check("after a move up");
  ASSERT_EQ(Call("DELETE", "/api/v1/me", nullptr, tokens[10]).status, 204);
  // Clearing the token takes 70001 out of the expected ranks, so the players below it move up by
  // one: 9000 goes from 5 to 4.
  tokens[10].clear();
  check("after an account left");
}

TEST_P(ServiceTest, ForgedScoresAndEditedReplaysAreRefusedAndNotRanked) {
  std::string t = SignIn(1, "Cheater");
  // Score and distance are what the client claims; the replay is what the server checks the claim
  // against. The text "daily" in the replay column is only a marker: the loop swaps it for an
  // ordinary replay of 100 and 10 and submits that as a daily run.
  struct Case {
    const char* what;
    int64_t score, distance;
    std::string replay;
    int status;
    const char* error;
  } cases[] = {
      {"claims more than the replay reaches", 9999, 10, TestReplay(100, 10), 422, "score_mismatch"},
      {"claims another distance", 100, 11, TestReplay(100, 10), 422, "score_mismatch"},
      {"replay edited after recording", 900, 10, TestReplay(100, 10, "", "", true), 422, "replay_refused"},
      {"not a replay at all", 100, 10, "garbage bytes", 422, "replay_refused"},
      {"a re-run that never ends", 100, 10, TestReplay(100, 10, "", "", false, true), 422, "replay_refused"},
      {"a normal run is no daily run", 100, 10, "daily", 422, "not_daily"},
  };
  for (const auto& c : cases) {
    Reply r = c.replay == "daily" ? Submit(t, c.score, c.distance, TestReplay(100, 10), true)
                                  : Submit(t, c.score, c.distance, c.replay);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body;
    EXPECT_EQ(r.body.value("error", ""), c.error) << c.what;
  }
  EXPECT_EQ(Call("GET", "/api/v1/boards/best_score").body["entries"].size(), 0u);
  // The honest run counts once; the same replay again is not counted twice.
  EXPECT_EQ(Submit(t, 100, 10, TestReplay(100, 10)).status, 201);
  // The same replay was refused above with false claims and still had to be accepted once with
  // true ones, so a refusal does not use it up. Only now that it has counted does it answer 409,
  // and the total stays at 100 instead of reaching 200.
  EXPECT_EQ(Submit(t, 100, 10, TestReplay(100, 10)).status, 409);
  EXPECT_EQ(Call("GET", "/api/v1/ranks", nullptr, t).body["ranks"]["total_score"]["value"], 100);
  EXPECT_EQ(Call("POST", "/api/v1/runs", {{"score", 1}, {"distance", 1}, {"replay", "!!"}}, t).status, 400);
  // "AAAA" is valid Base64, which leaves the negative score as the reason for the 400.
  EXPECT_EQ(Call("POST", "/api/v1/runs", {{"score", -1}, {"distance", 1}, {"replay", "AAAA"}}, t).status, 400);
  // 200000 characters of valid Base64 decode to 150000 bytes; the size is the reason for the
  // refusal, not the encoding.
  EXPECT_EQ(
      Call("POST", "/api/v1/runs", {{"score", 1}, {"distance", 1}, {"replay", std::string(200000, 'A')}}, t).status,
      413);
}

TEST_P(ServiceTest, AReplayRanksOnlyForTheAccountOfTheDeviceThatRecordedIt) {
  std::string a = SignIn(1, "Recorder"), b = SignIn(2, "Borrower");
  // Built with device 1's tag rather than left to Submit, so that exactly the same bytes can be
  // sent first by B and later by A.
  const std::string ofA = OwnedBy(TestReplay(700, 70, "", "shared"), OwnerTag(Secret(1)));
  struct Case {
    const char* what;
    std::string replay;
  } refused[] = {
      {"A's replay sent by B", ofA},
      {"a replay that names no device", TestReplay(700, 70, "", "unowned")},
      {"a tag no device has", OwnedBy(TestReplay(700, 70, "", "stray"), OwnerTag(Secret(9)))},
      {"A's replay with B's tag written in",
       OwnedBy(TestReplay(700, 70, "", "shared"), OwnerTag(Secret(2)), OwnerTag(Secret(1)))},
  };
  for (const auto& c : refused) {
    // Sent raw: Submit would otherwise name B's own device in an unowned replay. The last one names
    // B's device, but its track was drawn for A's: it is as much A's replay as the first.
    Reply r = Call("POST", "/api/v1/runs", {{"score", 700}, {"distance", 70}, {"replay", Base64(c.replay)}}, b);
    EXPECT_EQ(r.status, 422) << c.what << ": " << r.body;
    EXPECT_EQ(r.body.value("error", ""), "not_your_replay") << c.what;
  }
  // Null means that none of the four refused runs left B with a score.
  EXPECT_TRUE(Call("GET", "/api/v1/ranks", nullptr, b).body["ranks"]["best_score"].is_null());
  // B's refusal did not use the replay up: A still ranks with it.
  EXPECT_EQ(Submit(a, 700, 70, ofA).status, 201);
  // A second device linked to A's account speaks for A too.
  std::string code = Call("POST", "/api/v1/me/link-code", nullptr, a).body["code"];
  ASSERT_EQ(Call("POST", "/api/v1/link", {{"device_id", Device(3)}, {"secret", Secret(3)}, {"code", code}}).status,
            200);
  // The tag is that of device 3, while A's token below comes from device 1. What has to match is
  // the account, not the device that opened the session; B is refused the same replay first.
  const std::string ofA2 = OwnedBy(TestReplay(900, 90, "", "second"), OwnerTag(Secret(3)));
  EXPECT_EQ(Submit(b, 900, 90, ofA2).status, 422);
  EXPECT_EQ(Submit(a, 900, 90, ofA2).status, 201);
  EXPECT_EQ(Call("GET", "/api/v1/ranks", nullptr, a).body["ranks"]["best_score"]["value"], 900);
}

TEST_P(ServiceTest, TheDailyBoardRollsOverAtMidnightUtc) {
  std::string a = SignIn(1, "Early"), b = SignIn(2, "Night Owl");
  // One minute before midnight, with a replay made for that same day.
  ASSERT_EQ(Submit(a, 300, 30, TestReplay(300, 30, "2027-01-02"), true, kJan2Late).status, 201);
  Reply day2 = Call("GET", "/api/v1/boards/daily", nullptr, "", At(kJan2Late));
  EXPECT_EQ(day2.body["day"], "2027-01-02");
  ASSERT_EQ(day2.body["entries"].size(), 1u);

  // Just after midnight the board of the new day is empty; yesterday's stays readable.
  Reply day3 = Call("GET", "/api/v1/boards/daily", nullptr, "", At(kJan3Midnight + 30));
  EXPECT_EQ(day3.body["day"], "2027-01-03");
  EXPECT_EQ(day3.body["entries"].size(), 0u);
  EXPECT_EQ(
      Call("GET", "/api/v1/boards/daily?day=2027-01-02", nullptr, "", At(kJan3Midnight + 30)).body["entries"].size(),
      1u);
  // A run of yesterday's track finishing just after midnight still counts for yesterday ...
  Reply grace = Submit(b, 200, 20, TestReplay(200, 20, "2027-01-02"), true, kJan3Midnight + 300);
  ASSERT_EQ(grace.status, 201) << grace.body;
  EXPECT_EQ(grace.body["daily"]["counted"], true);
  // ... but an hour later yesterday's board is closed (the run still counts for the others).
  Reply closed = Submit(b, 250, 25, TestReplay(250, 25, "2027-01-02"), true, kJan3Midnight + 3600);
  ASSERT_EQ(closed.status, 201);
  // The status is still 201: the run is accepted, and only the daily part reports that it was left
  // out.
  EXPECT_EQ(closed.body["daily"]["counted"], false);
  EXPECT_EQ(closed.body["values"]["best_score"], 250);
  // With the day named in the query the fake clock is not needed. The two entries are A's 300 and
  // B's 200 from the grace period.
  EXPECT_EQ(Call("GET", "/api/v1/boards/daily?day=2027-01-02").body["entries"].size(), 2u);
  ASSERT_EQ(Submit(b, 400, 40, TestReplay(400, 40, "2027-01-03"), true, kJan3Midnight + 3600).status, 201);
  // The daily rank belongs to the day the server believes it is, so this request needs the fake
  // time as well.
  Reply today = Call("GET", "/api/v1/ranks", nullptr, b, At(kJan3Midnight + 3600));
  EXPECT_EQ(today.body["ranks"]["daily"]["rank"], 1);
  EXPECT_EQ(today.body["ranks"]["daily"]["value"], 400);

  // The clock moves only with the admin token.
  EXPECT_EQ(Call("GET", "/api/v1/boards/daily", nullptr, "", {{"X-Fake-Now", "1"}}).status, 403);
  EXPECT_EQ(
      Call("GET", "/api/v1/boards/daily", nullptr, "", {{"X-Fake-Now", "1"}, {"X-Admin-Token", "wrong-token-abcdefgh"}})
          .status,
      403);
}

TEST_P(ServiceTest, TwoDevicesSyncingTheCloudCopyLoseNothing) {
  std::string phone = SignIn(1, "Two Screens");
  std::string code = Call("POST", "/api/v1/me/link-code", nullptr, phone).body["code"];
  std::string desk =
      Call("POST", "/api/v1/link", {{"device_id", Device(2)}, {"secret", Secret(2)}, {"code", code}}).body["token"];
  // Revision 0 stands for no stored copy yet, and it is the base the first upload has to name.
  EXPECT_EQ(Call("GET", "/api/v1/cloud", nullptr, desk).body["revision"], 0);

  json phoneSave = {{"pi", {{"m", 500}, {"e", 5}, {"ta", "T01"}}}};
  // A write must name the revision it was made from, and succeeds only if that is still the stored
  // one, which then rises by one.
  Reply up = Call("PUT", "/api/v1/cloud", {{"base_revision", 0}, {"data", phoneSave}}, phone);
  ASSERT_EQ(up.status, 200) << up.body;
  EXPECT_EQ(up.body["revision"], 1);

  // Both play offline from revision 1, then sync: the second to arrive is told to merge.
  Reply got = Call("GET", "/api/v1/cloud", nullptr, desk);
  ASSERT_EQ(got.body["revision"], 1);
  json deskSave = got.body["data"];
  deskSave["pi"]["e"] = 40;
  phoneSave["pi"]["m"] = 900;
  phoneSave["pi"]["ta"] = "T01T02";
  ASSERT_EQ(Call("PUT", "/api/v1/cloud", {{"base_revision", 1}, {"data", phoneSave}}, phone).status, 200);
  // The phone's write has already moved the copy to revision 2, so base 1 is out of date. The 409
  // carries the current revision and data, so the client can merge without another request.
  Reply stale = Call("PUT", "/api/v1/cloud", {{"base_revision", 1}, {"data", deskSave}}, desk);
  ASSERT_EQ(stale.status, 409);
  EXPECT_EQ(stale.body["error"], "stale_revision");
  EXPECT_EQ(stale.body["revision"], 2);
  // The client merges as the game does (larger numbers, longer code lists) and retries.
  json merged = stale.body["data"];
  // max(5, 40) keeps the desktop's 40. The phone's 900 and "T01T02" are already in the server's
  // copy that the merge starts from, so only this field needs work.
  merged["pi"]["e"] = std::max(merged["pi"]["e"].get<int>(), deskSave["pi"]["e"].get<int>());
  ASSERT_EQ(Call("PUT", "/api/v1/cloud", {{"base_revision", 2}, {"data", merged}}, desk).status, 200);
  json final = Call("GET", "/api/v1/cloud", nullptr, phone).body;
  EXPECT_EQ(final["revision"], 3);
  EXPECT_EQ(final["data"]["pi"]["m"], 900);
  EXPECT_EQ(final["data"]["pi"]["e"], 40);
  EXPECT_EQ(final["data"]["pi"]["ta"], "T01T02");

  // Both refused writes name the current revision 3, so the answers are about the content: no "pi"
  // record in the first, too much data in the second.
  EXPECT_EQ(Call("PUT", "/api/v1/cloud", {{"base_revision", 3}, {"data", {{"x", 1}}}}, desk).status, 400);
  json big = {{"pi", {{"ca", std::string(40000, 'C')}}}};
  EXPECT_EQ(Call("PUT", "/api/v1/cloud", {{"base_revision", 3}, {"data", big}}, desk).status, 413);

  // Achievements reported on one device come back on the other.
  ASSERT_EQ(Call("POST", "/api/v1/achievements", {{"ids", {"C001", "C007"}}}, phone).status, 200);
  Reply ach = Call("GET", "/api/v1/achievements", nullptr, desk);
  // A braced list of two plain strings becomes a JSON array, not an object, because its elements
  // are not themselves pairs. The comparison therefore covers the order too.
  EXPECT_EQ(ach.body["ids"], json({"C001", "C007"}));
  EXPECT_EQ(ach.body["text"], "C001,C007");
  EXPECT_EQ(Call("POST", "/api/v1/achievements", {{"ids", {"bad id!"}}}, phone).status, 400);
}

TEST_P(ServiceTest, AGiftIsCreditedOnceEvenWhenTwoDevicesClaimAtOnce) {
  std::string phone = SignIn(1, "Lucky");
  std::string code = Call("POST", "/api/v1/me/link-code", nullptr, phone).body["code"];
  std::string desk =
      Call("POST", "/api/v1/link", {{"device_id", Device(2)}, {"secret", Secret(2)}, {"code", code}}).body["token"];
  std::string other = SignIn(3, "Bystander");
  std::string friendCode = Call("GET", "/api/v1/me", nullptr, phone).body["account"]["friend_code"];

  json gift = {{"to", friendCode}, {"kind", "ESMERALDAS"}, {"amount", 25}, {"message", "Obrigado por jogar!"}};
  EXPECT_EQ(Call("POST", "/api/v1/admin/gifts", gift).status, 403);
  EXPECT_EQ(Call("POST", "/api/v1/admin/gifts", gift, "", {{"X-Admin-Token", "not-the-admin-token!"}}).status, 403);
  Reply queued = Call("POST", "/api/v1/admin/gifts", gift, "", {{"X-Admin-Token", kAdminToken}});
  ASSERT_EQ(queued.status, 201) << queued.body;
  json all = {{"to", "everyone"}, {"kind", "MOEDAS"}, {"amount", 1000}, {"message", "Feliz ano novo"}};
  ASSERT_EQ(Call("POST", "/api/v1/admin/gifts", all, "", {{"X-Admin-Token", kAdminToken}}).status, 201);
  // The bystander sees only the gift for everyone, while the linked desktop sees both, in the
  // order they were queued.
  EXPECT_EQ(Call("GET", "/api/v1/gifts", nullptr, other).body["gifts"].size(), 1u);
  Reply pending = Call("GET", "/api/v1/gifts", nullptr, desk);
  ASSERT_EQ(pending.body["gifts"].size(), 2u);
  EXPECT_EQ(pending.body["gifts"][0]["kind"], "ESMERALDAS");
  EXPECT_EQ(pending.body["gifts"][0]["amount"], 25);

  int64_t id = queued.body["id"];
  const std::string path = "/api/v1/gifts/" + std::to_string(id) + "/claim";
  for (int round = 0; round < 1; ++round) {
    // Two threads update these counters. A 200 adds to ok and every other status adds to already,
    // so one of each means that exactly one claim won, whichever came first.
    std::atomic<int> ok{0}, already{0};
    std::thread t1([&] { (Call("POST", path, nullptr, phone).status == 200 ? ok : already)++; });
    std::thread t2([&] { (Call("POST", path, nullptr, desk).status == 200 ? ok : already)++; });
    // Both joins must come before the counters are read; the threads also hold references to
    // locals of this block.
    t1.join();
    t2.join();
    EXPECT_EQ(ok.load(), 1);
    EXPECT_EQ(already.load(), 1);
  }
  // Claiming again later gives 409 on the account that owns the gift, whichever of its devices won
  // the race.
  EXPECT_EQ(Call("POST", path, nullptr, phone).status, 409);
  EXPECT_EQ(Call("POST", path, nullptr, other).status, 404);  // not theirs
  // Two gifts were pending and one is claimed; the gift for everyone is still waiting.
  EXPECT_EQ(Call("GET", "/api/v1/gifts", nullptr, phone).body["gifts"].size(), 1u);
}

TEST_P(ServiceTest, ADeletedAccountIsGoneWithItsData) {
  std::string t = SignIn(1, "Leaving");
  std::string stay = SignIn(2, "Staying");
  ASSERT_EQ(Submit(t, 500, 50, TestReplay(500, 50)).status, 201);
  ASSERT_EQ(Submit(stay, 100, 10, TestReplay(100, 10)).status, 201);
  // The account gets a run, a cloud copy, an achievement and a friend before it is deleted, so the
  // empty answers below mean something.
  ASSERT_EQ(Call("PUT", "/api/v1/cloud", {{"base_revision", 0}, {"data", {{"pi", {{"m", 1}}}}}}, t).status, 200);
  ASSERT_EQ(Call("POST", "/api/v1/achievements", {{"ids", {"C001"}}}, t).status, 200);
  std::string code = Call("GET", "/api/v1/me", nullptr, stay).body["account"]["friend_code"];
  // The leaving account adds the staying one, so the friendship also has to vanish from the list
  // of the player who remains.
  ASSERT_EQ(Call("POST", "/api/v1/friends", {{"friend_code", code}}, t).status, 204);

  EXPECT_EQ(Call("DELETE", "/api/v1/me", nullptr, t).status, 204);
  EXPECT_EQ(Call("GET", "/api/v1/me", nullptr, t).status, 401);
  Reply top = Call("GET", "/api/v1/boards/best_score");
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["name"], "Staying");
  EXPECT_EQ(Call("GET", "/api/v1/friends", nullptr, stay).body["friends"].size(), 0u);
  // The same device starts over with a new, empty account.
  Reply fresh = Call("POST", "/api/v1/signin", {{"device_id", Device(1)}, {"secret", Secret(1)}});
  EXPECT_EQ(fresh.status, 201);
  std::string nt = fresh.body["token"];
  // Entered by hand because SignIn was not used. Without it Submit would send a replay with no
  // owner, which is refused with 422.
  secretOf_[nt] = Secret(1);
  EXPECT_EQ(Call("GET", "/api/v1/cloud", nullptr, nt).body["revision"], 0);
  EXPECT_EQ(Call("GET", "/api/v1/achievements", nullptr, nt).body["ids"].size(), 0u);
  EXPECT_TRUE(Call("GET", "/api/v1/ranks", nullptr, nt).body["ranks"]["best_score"].is_null());
  // And the replay it had counted can count again for the new account only once.
  EXPECT_EQ(Submit(nt, 500, 50, TestReplay(500, 50)).status, 201);
}

// Each TEST_P above runs once per store, and the lambda puts the store's name at the end of the
// test's name. SetUp compares against "sqlite" and treats the other value as PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// Limits that do not depend on the store: one SQLite server is enough.
TEST(ServiceLimits, RateLimitsAnswerTooManyRequests) {
  TempDir dir;
  ServerProcess s("sqlite:" + dir.path + "/z.db", {"--rate-address-per-min", "60", "--rate-address-burst", "5"}, "");
  int limited = 0;
  // Of eight requests the first five fit the burst and three get 429; the comparison adds 1 for
  // each. This counts on the loop finishing before the rate gives a place back, about one second
  // at 60 a minute.
  for (int i = 0; i < 8; ++i) limited += s.Call("GET", "/api/v1/boards/best_score").status == 429;
  EXPECT_EQ(limited, 3);
}

TEST(ServiceLimits, AdminRoutesAreOffWithoutAToken) {
  TempDir dir;
  // The last argument, the admin token file, is empty: this server has no admin token at all.
  ServerProcess s("sqlite:" + dir.path + "/z.db", {}, "");
  json gift = {{"to", "everyone"}, {"kind", "MOEDAS"}, {"amount", 1}, {"message", "x"}};
  // The empty header would equal an unset token in a plain comparison, so this checks that the
  // missing token closes the route instead of opening it.
  EXPECT_EQ(s.Call("POST", "/api/v1/admin/gifts", gift, "", {{"X-Admin-Token", ""}}).status, 403);
}

}  // namespace
