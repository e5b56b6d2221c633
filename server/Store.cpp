/*
 * Keeps accounts, devices, sessions, friends, leaderboards, cloud saves, achievements and gifts in
 * SQL that runs on both SQLite and Postgres. Methods wrap their statements in db_.Run, passing
 * true when they write, and carry results out through captured variables. SignIn and Link share
 * AttachDevice, which checks or registers a device and opens a session; Authenticate later turns
 * the session's token back into an account id. RecordRun writes the scores and, through MoveCount,
 * two tables of counts per value bucket, which the rank queries add up instead of counting
 * players. A change to scores must therefore update those counts in the same transaction, or ranks
 * drift.
 */
#include "server/Store.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "server/Crypto.h"

namespace zan::server {

namespace {
// Indexed by board number. The order matters beyond the names: the SQL in RecordRun takes boards 0
// to 3 as all-time and 4 as the daily one.
const char* kBoardNames[kBoardCount] = {"best_score", "best_distance", "total_score", "total_distance", "daily"};
constexpr int kFriendCodeLength = 8;
}  // namespace

const char* BoardName(int board) { return board >= 0 && board < kBoardCount ? kBoardNames[board] : "?"; }

// The reverse of BoardName by exact match. The "?" that BoardName gives for a number out of range
// is not in the table, so it doesn't turn back into a board.
std::optional<int> BoardFromName(const std::string& name) {
  for (int i = 0; i < kBoardCount; ++i)
    if (name == kBoardNames[i]) return i;
  return std::nullopt;
}

// Can run at each start: the statements use IF NOT EXISTS, and the fill at the end stops once it
// finds a fine count. Tables stand after the ones they reference, so keep that order when adding
// one.
void Store::CreateSchema() {
  const bool pg = db_.Kind() == Dialect::POSTGRES;
  // Both forms let the database hand out the id. In SQLite the type must be spelled INTEGER for
  // the column to become the rowid; BIGINT PRIMARY KEY would not number itself.
  const std::string id = pg ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
  db_.Migrate({
      "CREATE TABLE IF NOT EXISTS accounts (id " + id +
          ", name TEXT NOT NULL, friend_code TEXT NOT NULL UNIQUE, created_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS devices (device_id TEXT PRIMARY KEY, account_id BIGINT NOT NULL "
      "REFERENCES accounts(id) ON DELETE CASCADE, salt TEXT NOT NULL, secret_hash TEXT NOT NULL, "
      "created_at BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS devices_account ON devices(account_id)",
      // The owner tag each device writes into its replays (a hash of its secret, learnt when
      // the device signs in): a replay ranks only for the account its device belongs to.
      "CREATE TABLE IF NOT EXISTS replay_owners (tag TEXT PRIMARY KEY, device_id TEXT NOT NULL "
      "REFERENCES devices(device_id) ON DELETE CASCADE)",
      "CREATE INDEX IF NOT EXISTS replay_owners_device ON replay_owners(device_id)",
      "CREATE TABLE IF NOT EXISTS sessions (token_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL "
      "REFERENCES accounts(id) ON DELETE CASCADE, expires_at BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id)",
      "CREATE TABLE IF NOT EXISTS link_codes (code_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL "
      "REFERENCES accounts(id) ON DELETE CASCADE, expires_at BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS link_codes_account ON link_codes(account_id)",
      "CREATE TABLE IF NOT EXISTS friends (account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
      "friend_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, PRIMARY KEY (account_id, friend_id))",
      "CREATE INDEX IF NOT EXISTS friends_friend ON friends(friend_id)",
      // One row per player and board (day 0 for the all-time boards, the UTC day number for the
      // daily one). The rank index serves the top, the range counts and the neighbours.
      "CREATE TABLE IF NOT EXISTS scores (account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
      "board INTEGER NOT NULL, day BIGINT NOT NULL, value BIGINT NOT NULL, updated_at BIGINT NOT NULL, "
      "PRIMARY KEY (account_id, board, day))",
      "CREATE INDEX IF NOT EXISTS scores_rank ON scores(board, day, value DESC, account_id)",
      // How many players each value bucket of a board holds: a rank adds up the buckets above
      // and counts rows only inside its own bucket.
      "CREATE TABLE IF NOT EXISTS score_counts (board INTEGER NOT NULL, day BIGINT NOT NULL, bucket INTEGER NOT NULL, "
      "n BIGINT NOT NULL, PRIMARY KEY (board, day, bucket))",
      // The same at 64 times the resolution (each bucket above is exactly 64 of these): inside
      // my bucket a rank sums these instead of counting players one by one.
      "CREATE TABLE IF NOT EXISTS score_counts_fine (board INTEGER NOT NULL, day BIGINT NOT NULL, "
      "bucket INTEGER NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (board, day, bucket))",
      // Every counted replay, so one replay is never counted twice (by anyone).
      "CREATE TABLE IF NOT EXISTS runs (replay_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL "
      "REFERENCES accounts(id) ON DELETE CASCADE, score BIGINT NOT NULL, distance BIGINT NOT NULL, "
      "day BIGINT, at BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS runs_account ON runs(account_id)",
      "CREATE TABLE IF NOT EXISTS cloud (account_id BIGINT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE, "
      "revision BIGINT NOT NULL, data TEXT NOT NULL, updated_at BIGINT NOT NULL)",
      "CREATE TABLE IF NOT EXISTS achievements (account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE "
      "CASCADE, id TEXT NOT NULL, unlocked_at BIGINT NOT NULL, PRIMARY KEY (account_id, id))",
      "CREATE TABLE IF NOT EXISTS gifts (id " + id +
          ", account_id BIGINT REFERENCES accounts(id) ON DELETE CASCADE, kind INTEGER NOT NULL, "
          "amount BIGINT NOT NULL, message TEXT NOT NULL, created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL)",
      "CREATE INDEX IF NOT EXISTS gifts_account ON gifts(account_id)",
      "CREATE TABLE IF NOT EXISTS gift_claims (gift_id BIGINT NOT NULL REFERENCES gifts(id) ON DELETE CASCADE, "
      "account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, claimed_at BIGINT NOT NULL, "
      "PRIMARY KEY (gift_id, account_id))",
      "CREATE INDEX IF NOT EXISTS gift_claims_account ON gift_claims(account_id)",
  });
  // A database from before the fine counts: they are added up once from the scores.
  db_.Run(
      [&](Transaction& tx) {
        // One row is enough to show that the fine counts are being kept; adding the scores again
        // would be wasted work. With no scores at all the loops below insert nothing.
        if (!tx.Query("SELECT 1 FROM score_counts_fine LIMIT 1").empty()) return;
        // Several values can share a fine bucket, so they are summed here before the insert: 8192
        // and 8193 both fall into bucket 8192, and their counts become one row.
        std::map<std::tuple<int64_t, int64_t, int64_t>, int64_t> counts;
        for (const auto& r : tx.Query("SELECT board, day, value, count(*) FROM scores GROUP BY board, day, value"))
          counts[{r.Int(0), r.Int(1), RankBucketFine(r.Int(2))}] += r.Int(3);
        for (const auto& [k, n] : counts)
          tx.Query(
              "INSERT INTO score_counts_fine (board, day, bucket, n) VALUES ($1, $2, $3, $4) "
              "ON CONFLICT (board, day, bucket) DO NOTHING",
              {std::get<0>(k), std::get<1>(k), std::get<2>(k), n});
      },
      true);
}

// Quasi-logarithmic buckets: exact below 2^bits, then 2^bits per power of two.
static int64_t BucketAt(int64_t v, int bits) {
  // k is both the limit below which buckets are exact and the number of buckets per power of two.
  // With 6 bits and v = 1000: k = 64, the highest set bit e is 9, 1000 >> 3 is 125, whose low six
  // bits are 61, so the bucket is 64 + 3 * 64 + 61 = 317. Larger values never get a smaller
  // bucket, which the rank sums depend on.
  const int64_t k = int64_t(1) << bits;
  // Negative values share bucket 0 with zero. This return also keeps zero away from
  // __builtin_clzll, whose result is undefined for it.
  if (v < k) return v < 0 ? 0 : v;
  int e = 63 - __builtin_clzll(uint64_t(v));
  return k + int64_t(e - bits) * k + ((v >> (e - bits)) & (k - 1));
}
static int64_t BucketStartAt(int64_t b, int bits) {
  // Inverse of BucketAt: the smallest value that falls into bucket b. For b = 317 and 6 bits, e is
  // 253 / 64 + 6 = 9 and m is 253 % 64 = 61, giving (64 + 61) << 3 = 1000. Bucket 318 starts at
  // 1008, so 317 holds 1000 to 1007.
  const int64_t k = int64_t(1) << bits;
  if (b < k) return b;
  int64_t e = (b - k) / k + bits, m = (b - k) % k;
  return (k + m) << (e - bits);
}
// Coarse: 64 per power of two (each under 1.6 % wide); fine: 4096 per power of two, so every
// coarse bucket is exactly 64 fine ones.
int64_t RankBucket(int64_t v) { return BucketAt(v, 6); }
// Where a coarse bucket starts, a fine one starts too. RankParams relies on this to cover the rest
// of a coarse bucket with whole fine buckets.
int64_t RankBucketStart(int64_t b) { return BucketStartAt(b, 6); }
int64_t RankBucketFine(int64_t v) { return BucketAt(v, 12); }
int64_t RankBucketFineStart(int64_t b) { return BucketStartAt(b, 12); }

// Keeps both count tables in step with one player's value moving from `before` (-1: none) to
// `after` (-1: gone).
static void MoveCount(Transaction& tx, int board, int64_t day, int64_t before, int64_t after) {
  // Both tables go through the same steps; they differ only in the SQL and the bucket function.
  // Adding upserts because the bucket may have no row yet, while removing only lowers n: a row
  // that reaches 0 stays and adds nothing to the sums.
  const struct {
    const char *remove, *add;
    int64_t (*bucket)(int64_t);
  } tables[] = {
      {"UPDATE score_counts SET n = n - 1 WHERE board = $1 AND day = $2 AND bucket = $3",
       "INSERT INTO score_counts (board, day, bucket, n) VALUES ($1, $2, $3, 1) "
       "ON CONFLICT (board, day, bucket) DO UPDATE SET n = score_counts.n + 1",
       RankBucket},
      {"UPDATE score_counts_fine SET n = n - 1 WHERE board = $1 AND day = $2 AND bucket = $3",
       "INSERT INTO score_counts_fine (board, day, bucket, n) VALUES ($1, $2, $3, 1) "
       "ON CONFLICT (board, day, bucket) DO UPDATE SET n = score_counts_fine.n + 1",
       RankBucketFine},
  };
  for (const auto& t : tables) {
    // A move inside one bucket leaves its count alone, judged per table. From 10000 to 10002 the
    // coarse bucket stays 526, but the fine one goes from 9096 to 9097, so only the fine table is
    // written.
    if (before >= 0 && after >= 0 && t.bucket(before) == t.bucket(after)) continue;
    if (before >= 0) tx.Query(t.remove, {int64_t(board), day, t.bucket(before)});
    if (after >= 0) tx.Query(t.add, {int64_t(board), day, t.bucket(after)});
  }
}

// Reads columns by position, so a query feeding it must select id, name, friend_code, created_at
// in that order.
static Account ReadAccount(const Row& r) { return Account{r.Int(0), r.Str(1), r.Str(2), r.Int(3)}; }

// Runs inside the caller's transaction. A known device must prove its secret, and then moves to
// linkTo if that is another account; an unknown one is registered, on linkTo or on a fresh
// account. Both ways end in a new session. An empty result means a wrong secret or a missing
// account, and leaves it to the caller whether to roll back.
std::optional<SignInResult> Store::AttachDevice(Transaction& tx, const std::string& deviceId, const std::string& secret,
                                                std::optional<int64_t> linkTo, const std::string& newName, int64_t now,
                                                int64_t sessionTtl) {
  SignInResult out;
  int64_t accountId = 0;
  auto dev = tx.Query("SELECT account_id, salt, secret_hash FROM devices WHERE device_id = $1", {deviceId});
  if (!dev.empty()) {
    // Salt first, then secret, just as the insert below hashes them; a different order would lock
    // out the devices already stored. The comparison takes the same time wherever the hashes
    // differ, so timing tells nothing about the stored one.
    if (!ConstantTimeEqual(Sha256Hex(dev[0].Str(1) + secret), dev[0].Str(2))) return std::nullopt;
    accountId = dev[0].Int(0);
    if (linkTo && *linkTo != accountId) {
      accountId = *linkTo;
      tx.Query("UPDATE devices SET account_id = $1 WHERE device_id = $2", {accountId, deviceId});
      // The device's old sessions spoke for the old account.
      tx.Query("DELETE FROM sessions WHERE account_id = $1 AND expires_at < $2", {dev[0].Int(0), now});
    }
  } else {
    if (linkTo) {
      accountId = *linkTo;
    } else {
      std::string code = RandomCode(kFriendCodeLength);
      // Without a chosen name the player gets one from the friend code: a code starting with ABCD
      // gives "Player ABCD".
      std::string name = newName.empty() ? "Player " + code.substr(0, 4) : newName;
      auto r = tx.Query("INSERT INTO accounts (name, friend_code, created_at) VALUES ($1, $2, $3) RETURNING id",
                        {name, code, now});
      // RETURNING hands back the new id in the same statement; at() throws if no row came back,
      // which rolls the transaction back.
      accountId = r.at(0).Int(0);
      out.created = true;
    }
    std::string salt = RandomHex(16);
    tx.Query("INSERT INTO devices (device_id, account_id, salt, secret_hash, created_at) VALUES ($1, $2, $3, $4, $5)",
             {deviceId, accountId, salt, Sha256Hex(salt + secret), now});
  }
  auto acc = tx.Query("SELECT id, name, friend_code, created_at FROM accounts WHERE id = $1", {accountId});
  if (acc.empty()) return std::nullopt;
  // The secret has been checked (or just registered): its tag now speaks for this device.
  tx.Query("INSERT INTO replay_owners (tag, device_id) VALUES ($1, $2) ON CONFLICT (tag) DO NOTHING",
           {ReplayOwnerTag(secret), deviceId});
  out.account = ReadAccount(acc[0]);
  // The plain token exists only in this result. The table keeps its hash, so Authenticate and
  // SignOut must hash what they are given before looking it up.
  out.token = RandomHex(32);
  tx.Query("INSERT INTO sessions (token_hash, account_id, expires_at) VALUES ($1, $2, $3)",
           {Sha256Hex(out.token), accountId, now + sessionTtl});
  // Clears only what has run out: live sessions of the account stay, so its other devices remain
  // signed in.
  tx.Query("DELETE FROM sessions WHERE account_id = $1 AND expires_at < $2", {accountId, now});
  return out;
}

// Passes no linkTo, so an unknown device gets a new account, with created set in the result. A
// known device keeps its account and its name; newName then has no effect.
std::optional<SignInResult> Store::SignIn(const std::string& deviceId, const std::string& secret,
                                          const std::string& newName, int64_t now, int64_t sessionTtl) {
  std::optional<SignInResult> out;
  db_.Run([&](Transaction& tx) { out = AttachDevice(tx, deviceId, secret, std::nullopt, newName, now, sessionTtl); },
          true);
  return out;
}

std::optional<SignInResult> Store::Link(const std::string& deviceId, const std::string& secret, const std::string& code,
                                        int64_t now, int64_t sessionTtl) {
  std::optional<SignInResult> out;
  // The exception is the way to undo the transaction: Run rolls back and rethrows it, and the
  // catch below turns it into an empty result. Returning from the body would commit the deleted
  // code.
  try {
    db_.Run(
        [&](Transaction& tx) {
          // Deleting the code is what makes it single-use, also when two devices race for it.
          auto r = tx.Query("DELETE FROM link_codes WHERE code_hash = $1 AND expires_at > $2 RETURNING account_id",
                            {Sha256Hex(code), now});
          // An unknown, used or expired code ends here with an empty result, the same answer as a
          // wrong secret.
          if (r.empty()) return;
          out = AttachDevice(tx, deviceId, secret, r[0].Int(0), "", now, sessionTtl);
          // A wrong device secret must not burn the code: throwing rolls the delete back.
          if (!out) throw std::invalid_argument("wrong device secret");
        },
        true);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  return out;
}

// Only reads, so using a session does not prolong it: it lasts until the expiry set at sign-in.
// The comparison is strict; a session expiring at 1000 is refused at 1000. Unknown and expired
// tokens give the same empty result.
std::optional<int64_t> Store::Authenticate(const std::string& token, int64_t now) {
  std::optional<int64_t> out;
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query("SELECT account_id FROM sessions WHERE token_hash = $1 AND expires_at > $2",
                          {Sha256Hex(token), now});
        if (!r.empty()) out = r[0].Int(0);
      },
      false);
  return out;
}

// Ends this one session and leaves the account's others alone. A token that is not stored deletes
// nothing and raises no error.
void Store::SignOut(const std::string& token) {
  db_.Run([&](Transaction& tx) { tx.Query("DELETE FROM sessions WHERE token_hash = $1", {Sha256Hex(token)}); }, true);
}

std::optional<Account> Store::GetAccount(int64_t id) {
  std::optional<Account> out;
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query("SELECT id, name, friend_code, created_at FROM accounts WHERE id = $1", {id});
        if (!r.empty()) out = ReadAccount(r[0]);
      },
      false);
  return out;
}

// Compares the code as given, so any tidying of typed input has to happen before the call. The
// column is UNIQUE, which is why looking at the first row is enough.
std::optional<Account> Store::FindByFriendCode(const std::string& code) {
  std::optional<Account> out;
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query("SELECT id, name, friend_code, created_at FROM accounts WHERE friend_code = $1", {code});
        if (!r.empty()) out = ReadAccount(r[0]);
      },
      false);
  return out;
}

void Store::SetName(int64_t id, const std::string& name) {
  // An id that doesn't exist updates no row and is not reported.
  db_.Run([&](Transaction& tx) { tx.Query("UPDATE accounts SET name = $1 WHERE id = $2", {name, id}); }, true);
}

void Store::DeleteAccount(int64_t id) {
  // Spelled out table by table rather than left to cascades, so nothing depends on a pragma.
  db_.Run(
      [&](Transaction& tx) {
        tx.Query("DELETE FROM gift_claims WHERE account_id = $1", {id});
        // Gifts sent to this account alone go with it, so the claims on them must go first. Gifts
        // for everyone have a NULL account_id and stay; only this account's claims on them are
        // removed, by the line above.
        tx.Query("DELETE FROM gift_claims WHERE gift_id IN (SELECT id FROM gifts WHERE account_id = $1)", {id});
        tx.Query("DELETE FROM gifts WHERE account_id = $1", {id});
        tx.Query("DELETE FROM achievements WHERE account_id = $1", {id});
        tx.Query("DELETE FROM cloud WHERE account_id = $1", {id});
        tx.Query("DELETE FROM runs WHERE account_id = $1", {id});
        // Must come before the scores are deleted, as the old values tell which buckets to lower.
        // An after of -1 takes the player out of the counts; skipping this would leave everyone
        // below ranked one place too low.
        for (const auto& r : tx.Query("SELECT board, day, value FROM scores WHERE account_id = $1", {id}))
          MoveCount(tx, int(r.Int(0)), r.Int(1), r.Int(2), -1);
        tx.Query("DELETE FROM scores WHERE account_id = $1", {id});
        tx.Query("DELETE FROM friends WHERE account_id = $1 OR friend_id = $1", {id});
        tx.Query("DELETE FROM link_codes WHERE account_id = $1", {id});
        tx.Query("DELETE FROM sessions WHERE account_id = $1", {id});
        // Finds the tags through the devices table, so it has to run while the account's devices
        // still exist.
        tx.Query("DELETE FROM replay_owners WHERE device_id IN (SELECT device_id FROM devices WHERE account_id = $1)",
                 {id});
        tx.Query("DELETE FROM devices WHERE account_id = $1", {id});
        tx.Query("DELETE FROM accounts WHERE id = $1", {id});
      },
      true);
}

// Returns the plain code for the user to type on the other device; only its hash is stored. Link
// checks the expiry, now + ttl, so a code left unused simply stops working.
std::string Store::CreateLinkCode(int64_t id, int64_t now, int64_t ttl) {
  std::string code = RandomCode(8);
  db_.Run(
      [&](Transaction& tx) {
        // One live code per account: a new one replaces the old.
        tx.Query("DELETE FROM link_codes WHERE account_id = $1", {id});
        tx.Query("INSERT INTO link_codes (code_hash, account_id, expires_at) VALUES ($1, $2, $3)",
                 {Sha256Hex(code), id, now + ttl});
      },
      true);
  return code;
}

// Friendship is mutual and needs no consent step: both directions are written in one transaction.
// False means an unknown code, the player's own code or a full list; adding an existing friend
// again is true while there is room.
bool Store::AddFriend(int64_t id, const std::string& friendCode, int maxFriends) {
  bool ok = false;
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query("SELECT id FROM accounts WHERE friend_code = $1", {friendCode});
        if (r.empty() || r[0].Int(0) == id) return;
        int64_t other = r[0].Int(0);
        auto n = tx.Query("SELECT count(*) FROM friends WHERE account_id = $1", {id});
        // The limit counts the caller's own rows: with maxFriends at 200, the 200th friend goes in
        // and the 201st is refused.
        if (n[0].Int(0) >= maxFriends) return;
        tx.Query("INSERT INTO friends (account_id, friend_id) VALUES ($1, $2) ON CONFLICT DO NOTHING", {id, other});
        tx.Query("INSERT INTO friends (account_id, friend_id) VALUES ($1, $2) ON CONFLICT DO NOTHING", {other, id});
        ok = true;
      },
      true);
  return ok;
}

// Takes away both directions, mirroring AddFriend. An unknown code or someone who is no friend
// changes nothing.
void Store::RemoveFriend(int64_t id, const std::string& friendCode) {
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query("SELECT id FROM accounts WHERE friend_code = $1", {friendCode});
        if (r.empty()) return;
        tx.Query(
            "DELETE FROM friends WHERE (account_id = $1 AND friend_id = $2) OR (account_id = $2 AND friend_id = $1)",
            {id, r[0].Int(0)});
      },
      true);
}

// Reading one direction is enough because AddFriend stores both. The id settles equal names, so
// the order stays the same from call to call.
std::vector<Account> Store::ListFriends(int64_t id) {
  std::vector<Account> out;
  db_.Run(
      [&](Transaction& tx) {
        for (const auto& r : tx.Query("SELECT a.id, a.name, a.friend_code, a.created_at FROM friends f JOIN accounts a "
                                      "ON a.id = f.friend_id WHERE f.account_id = $1 ORDER BY a.name, a.id",
                                      {id}))
          out.push_back(ReadAccount(r));
      },
      false);
  return out;
}

// Goes from the tag to its device and from there to the account the device belongs to now. After a
// device is linked to another account, its replays, older ones included, count for the new account
// and no longer for the old.
bool Store::OwnsReplay(int64_t id, const std::string& tag) {
  bool out = false;
  db_.Run(
      [&](Transaction& tx) {
        out = !tx.Query(
                     "SELECT 1 FROM replay_owners o JOIN devices d ON d.device_id = o.device_id "
                     "WHERE o.tag = $1 AND d.account_id = $2",
                     {tag, id})
                   .empty();
      },
      false);
  return out;
}

// Returns true if this replay was new and has been counted. Either way, values receives the
// account's current scores, with -1 for a board that has none, so a repeated upload still gets an
// up-to-date answer.
bool Store::RecordRun(int64_t id, const std::string& replayHash, int64_t score, int64_t distance,
                      std::optional<int64_t> dailyDay, int64_t now, int64_t (&values)[kBoardCount]) {
  // SQLite has no GREATEST, but its max with two arguments does the same; in Postgres max is only
  // an aggregate.
  const std::string greatest = db_.Kind() == Dialect::POSTGRES ? "GREATEST" : "max";
  const std::string best =
      "INSERT INTO scores (account_id, board, day, value, updated_at) VALUES ($1, $2, $3, $4, $5) "
      "ON CONFLICT (account_id, board, day) DO UPDATE SET value = " +
      greatest +
      "(scores.value, excluded.value), updated_at = CASE WHEN excluded.value > scores.value "
      "THEN excluded.updated_at ELSE scores.updated_at END";
  const std::string total =
      "INSERT INTO scores (account_id, board, day, value, updated_at) VALUES ($1, $2, 0, $3, $4) "
      "ON CONFLICT (account_id, board, day) DO UPDATE SET value = scores.value + excluded.value, "
      "updated_at = excluded.updated_at";
  bool counted = false;
  db_.Run(
      [&](Transaction& tx) {
        tx.Query(
            "INSERT INTO runs (replay_hash, account_id, score, distance, day, at) VALUES ($1, $2, $3, $4, $5, $6) "
            "ON CONFLICT (replay_hash) DO NOTHING",
            {replayHash, id, score, distance, dailyDay ? Value(*dailyDay) : Value(nullptr), now});
        // No row inserted means the hash was already there, from this account or another. Leaving
        // before the scores are touched keeps a resent run from adding to the totals twice.
        if (tx.Changes() == 0) return;
        counted = true;
        auto valueOf = [&](int board, int64_t day) {
          auto r = tx.Query("SELECT value FROM scores WHERE account_id = $1 AND board = $2 AND day = $3",
                            {id, int64_t(board), day});
          // -1 stands for no score, the same sign MoveCount uses. Zero would not do, as it is a
          // real value that is counted in bucket 0.
          return r.empty() ? int64_t(-1) : r[0].Int(0);
        };
        auto apply = [&](int board, int64_t day, bool isTotal, int64_t v) {
          // Read before the upsert and again after it, since the database works out the maximum or
          // the sum. With 500 stored, a run of 300 leaves a best board at 500, so no count moves,
          // while a total goes to 800 and changes buckets.
          int64_t before = valueOf(board, day);
          if (isTotal)
            tx.Query(total, {id, int64_t(board), v, now});
          else
            tx.Query(best, {id, int64_t(board), day, v, now});
          MoveCount(tx, board, day, before, valueOf(board, day));
        };
        apply(BEST_SCORE, 0, false, score);
        apply(BEST_DISTANCE, 0, false, distance);
        apply(TOTAL_SCORE, 0, true, score);
        apply(TOTAL_DISTANCE, 0, true, distance);
        // The daily board keeps a row per day, so a new day starts empty and older days keep their
        // results.
        if (dailyDay) apply(DAILY, *dailyDay, false, score);
      },
      true);
  for (auto& v : values) v = -1;
  db_.Run(
      [&](Transaction& tx) {
        // Without a daily run, -1 stands in as a day that matches no UTC day number, so the daily
        // entry of values stays -1.
        int64_t day = dailyDay.value_or(-1);
        for (const auto& r : tx.Query("SELECT board, value FROM scores WHERE account_id = $1 AND "
                                      "((board < 4 AND day = 0) OR (board = 4 AND day = $2))",
                                      {id, day}))
          if (r.Int(0) >= 0 && r.Int(0) < kBoardCount) values[r.Int(0)] = r.Int(1);
      },
      false);
  return counted;
}

// Ranks are simply positions in the sorted rows, so no two players share one: of equal values the
// smaller account id comes first. kRankSql counts by the same order; change one and the other must
// follow.
std::vector<Entry> Store::Top(int board, int64_t day, int limit) {
  std::vector<Entry> out;
  db_.Run(
      [&](Transaction& tx) {
        auto rows = tx.Query(
            "SELECT s.account_id, a.name, s.value FROM scores s JOIN accounts a ON a.id = s.account_id "
            "WHERE s.board = $1 AND s.day = $2 ORDER BY s.value DESC, s.account_id LIMIT $3",
            {int64_t(board), day, int64_t(limit)});
        int64_t rank = 0;
        for (const auto& r : rows) out.push_back(Entry{++rank, r.Int(0), r.Str(1), r.Int(2)});
      },
      false);
  return out;
}

// Rank = 1 + the players ordered before this one (higher value; equal value and an older
// account): the bucket counts above, plus two short range counts on the rank index, in one
// statement so a rank costs a single round trip.
static const char* kRankSql =
    "SELECT CAST((SELECT coalesce(sum(n), 0) FROM score_counts WHERE board = $1 AND day = $2 AND bucket > $3) + "
    "(SELECT coalesce(sum(n), 0) FROM score_counts_fine WHERE board = $1 AND day = $2 AND bucket > $7 "
    "AND bucket < $8) + "
    "(SELECT count(*) FROM scores WHERE board = $1 AND day = $2 AND value > $4 AND value < $5) + "
    "(SELECT count(*) FROM scores WHERE board = $1 AND day = $2 AND value = $4 AND account_id < $6) AS BIGINT)";

// The rank statement's parameters for value v of player id: $1..$8 (the around query adds $9).
static std::vector<Value> RankParams(int board, int64_t day, int64_t v, int64_t id) {
  // Traced for v = 10000: b is 526, holding 9984 to 10111, and f is 9096, holding 10000 and 10001.
  // The rank then adds the coarse buckets above 526, the fine ones from 9097 to 9151 (10002 to
  // 10111), and single rows only for 10001 and for older accounts at 10000.
  const int64_t b = RankBucket(v), f = RankBucketFine(v);
  // The position in this list is the parameter number. $5 is the first value beyond my fine bucket
  // and $8 the first fine bucket beyond my coarse one; together they make the ranges meet without
  // a gap or an overlap, so no player is counted twice.
  return {int64_t(board), day, b, v, RankBucketFineStart(f + 1), id, f, RankBucketFine(RankBucketStart(b + 1))};
}

// Takes the transaction from the caller, so the value and the rank computed from it come from the
// same one. A player without a score on this board and day has no rank, hence the empty result.
std::optional<Entry> Store::MineTx(Transaction& tx, int board, int64_t day, int64_t id) {
  auto me = tx.Query(
      "SELECT s.value, a.name FROM scores s JOIN accounts a ON a.id = s.account_id "
      "WHERE s.account_id = $1 AND s.board = $2 AND s.day = $3",
      {id, int64_t(board), day});
  if (me.empty()) return std::nullopt;
  const int64_t v = me[0].Int(0);
  auto above = tx.Query(kRankSql, RankParams(board, day, v, id));
  // The query counts the players ahead, so with nobody ahead the rank is 1.
  return Entry{1 + above[0].Int(0), id, me[0].Str(1), v};
}

std::optional<Entry> Store::Mine(int board, int64_t day, int64_t id) {
  std::optional<Entry> out;
  db_.Run([&](Transaction& tx) { out = MineTx(tx, board, day, id); }, false);
  return out;
}

// Gives up to `each` players on either side of this one, best rank first, with the player in the
// middle. Near the top or bottom that side is just shorter, and without a score of their own the
// list is empty.
std::vector<Entry> Store::Around(int board, int64_t day, int64_t id, int each) {
  std::vector<Entry> out;
  db_.Run(
      [&](Transaction& tx) {
        auto me = tx.Query(
            "SELECT s.value, a.name FROM scores s JOIN accounts a ON a.id = s.account_id "
            "WHERE s.account_id = $1 AND s.board = $2 AND s.day = $3",
            {id, int64_t(board), day});
        if (me.empty()) return;
        const int64_t v = me[0].Int(0);
        std::vector<Value> params = RankParams(board, day, v, id);
        // Becomes $9, the limit of each of the four ranges. One range alone may have to fill a
        // whole side, so each fetches the full number and the surplus is cut below.
        params.push_back(int64_t(each));
        // The rank and the four short index ranges around it in one statement: part 0 is the
        // count before me, 1 the equal values of older accounts, 2 the higher values, 3 the
        // equal values of newer accounts, 4 the lower values (each nearest first).
        const std::string cols = "s.account_id, a.name, s.value FROM scores s JOIN accounts a ON a.id = s.account_id ";
        auto rows = tx.Query(std::string("SELECT 0, 0, '', (") + kRankSql + ") " +
                                 "UNION ALL SELECT * FROM (SELECT 1, " + cols +
                                 "WHERE s.board = $1 AND s.day = $2 AND s.value = $4 AND s.account_id < $6 "
                                 "ORDER BY s.account_id DESC LIMIT $9) p1 "
                                 "UNION ALL SELECT * FROM (SELECT 2, " +
                                 cols +
                                 "WHERE s.board = $1 AND s.day = $2 AND s.value > $4 "
                                 "ORDER BY s.value, s.account_id DESC LIMIT $9) p2 "
                                 "UNION ALL SELECT * FROM (SELECT 3, " +
                                 cols +
                                 "WHERE s.board = $1 AND s.day = $2 AND s.value = $4 AND s.account_id > $6 "
                                 "ORDER BY s.account_id LIMIT $9) p3 "
                                 "UNION ALL SELECT * FROM (SELECT 4, " +
                                 cols +
                                 "WHERE s.board = $1 AND s.day = $2 AND s.value < $4 "
                                 "ORDER BY s.value DESC, s.account_id LIMIT $9) p4",
                             params);
        int64_t rank = 0;
        // Indexed by part number; slot 0 stays empty because part 0 carries only the count, in the
        // column where the others have the value.
        std::vector<Entry> parts[5];
        for (const auto& r : rows) {
          const int64_t part = r.Int(0);
          if (part == 0)
            rank = 1 + r.Int(3);
          else if (part >= 1 && part <= 4)
            parts[part].push_back(Entry{0, r.Int(1), r.Str(2), r.Int(3)});
        }
        // A union keeps no order of its own: each part is put back nearest first.
        auto nearer = [](bool before) {
          return [before](const Entry& x, const Entry& y) {
            if (x.value != y.value) return before ? x.value < y.value : x.value > y.value;
            return before ? x.accountId > y.accountId : x.accountId < y.accountId;
          };
        };
        for (int k = 1; k <= 4; ++k) std::sort(parts[k].begin(), parts[k].end(), nearer(k <= 2));
        std::vector<Entry> before;  // nearest first
        // Equal values of older accounts stand directly ahead of me, so they fill the side first
        // and higher values take what room is left. Parts 3 and 4 work the same way behind me.
        for (int k : {1, 2})
          for (const auto& e : parts[k])
            if (int(before.size()) < each) before.push_back(e);
        std::vector<Entry> after;
        for (int k : {3, 4})
          for (const auto& e : parts[k])
            if (int(after.size()) < each) after.push_back(e);
        // Runs backwards because the list is nearest first and the output best first. At rank 10
        // with two players ahead, i = 1 gets rank 8 and i = 0 gets rank 9; the loop after me then
        // gives 11 and 12.
        for (size_t i = before.size(); i-- > 0;) {
          before[i].rank = rank - int64_t(i) - 1;
          out.push_back(before[i]);
        }
        out.push_back(Entry{rank, id, me[0].Str(1), v});
        for (size_t i = 0; i < after.size(); ++i) {
          after[i].rank = rank + int64_t(i) + 1;
          out.push_back(after[i]);
        }
      },
      false);
  return out;
}

// Ranks count within this group, the player and their friends, not across the board: third here
// may be far lower in Top. Friends without a score on this board and day are left out.
std::vector<Entry> Store::Friends(int board, int64_t day, int64_t id) {
  std::vector<Entry> out;
  db_.Run(
      [&](Transaction& tx) {
        auto rows = tx.Query(
            "SELECT s.account_id, a.name, s.value FROM scores s JOIN accounts a ON a.id = s.account_id "
            "WHERE s.board = $1 AND s.day = $2 AND (s.account_id = $3 OR s.account_id IN "
            "(SELECT friend_id FROM friends WHERE account_id = $3)) ORDER BY s.value DESC, s.account_id",
            {int64_t(board), day, id});
        int64_t rank = 0;
        for (const auto& r : rows) out.push_back(Entry{++rank, r.Int(0), r.Str(1), r.Int(2)});
      },
      false);
  return out;
}

// An account that never uploaded gets a default CloudCopy rather than an error.
CloudCopy Store::GetCloud(int64_t id) {
  CloudCopy out;
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query("SELECT revision, data FROM cloud WHERE account_id = $1", {id});
        if (!r.empty()) out = CloudCopy{r[0].Int(0), r[0].Str(1)};
      },
      false);
  return out;
}

// baseRevision is the revision the device last saw, 0 for none. With revision 3 stored, a base of
// 3 writes revision 4 and returns true; a base of 2 or 0 changes nothing and returns false. In
// both cases current receives what is stored now, which gives a refused device the copy to merge
// with.
bool Store::PutCloud(int64_t id, int64_t baseRevision, const std::string& data, int64_t now, CloudCopy& current) {
  bool ok = false;
  db_.Run(
      [&](Transaction& tx) {
        // The revision check and the write are one statement: of two devices uploading on the
        // same revision, exactly one wins and the other is told to merge first.
        if (baseRevision == 0)
          tx.Query(
              "INSERT INTO cloud (account_id, revision, data, updated_at) VALUES ($1, 1, $2, $3) "
              "ON CONFLICT (account_id) DO NOTHING",
              {id, data, now});
        else
          tx.Query(
              "UPDATE cloud SET revision = revision + 1, data = $1, updated_at = $2 "
              "WHERE account_id = $3 AND revision = $4",
              {data, now, id, baseRevision});
        // Has to follow the write directly, as it reports the rows of the last change. Zero means
        // the base was out of date, or that a first upload found a copy already there.
        ok = tx.Changes() == 1;
        auto r = tx.Query("SELECT revision, data FROM cloud WHERE account_id = $1", {id});
        current = r.empty() ? CloudCopy{} : CloudCopy{r[0].Int(0), r[0].Str(1)};
      },
      true);
  return ok;
}

// All or nothing: if the new ids push the account over max, none of them is stored and the result
// is false.
bool Store::AddAchievements(int64_t id, const std::vector<std::string>& ids, int64_t now, int max) {
  bool ok = true;
  try {
    db_.Run(
        [&](Transaction& tx) {
          // Starts from the stored number and adds only rows really inserted, so ids already
          // unlocked or listed twice don't count. With 255 stored and max at 256, one new id plus
          // a known one is accepted; two new ones make 257 and are refused.
          int64_t have = tx.Query("SELECT count(*) FROM achievements WHERE account_id = $1", {id})[0].Int(0);
          for (const auto& a : ids) {
            tx.Query(
                "INSERT INTO achievements (account_id, id, unlocked_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                {id, a, now});
            have += tx.Changes();
          }
          if (have > max) {
            ok = false;
            // Thrown to make Run roll back the inserts above; a plain return would commit them.
            throw std::length_error("too many achievements");
          }
        },
        true);
  } catch (const std::length_error&) {
    return false;
  }
  return ok;
}

std::vector<std::string> Store::ListAchievements(int64_t id) {
  std::vector<std::string> out;
  db_.Run(
      [&](Transaction& tx) {
        for (const auto& r : tx.Query("SELECT id FROM achievements WHERE account_id = $1 ORDER BY id", {id}))
          out.push_back(r.Str(0));
      },
      false);
  return out;
}

// No recipient is stored as NULL, which PendingGifts and ClaimGift read as a gift for every
// account. The returned id is what ClaimGift expects later.
int64_t Store::QueueGift(std::optional<int64_t> to, int kind, int64_t amount, const std::string& message, int64_t now,
                         int64_t expiresAt) {
  int64_t gid = 0;
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query(
            "INSERT INTO gifts (account_id, kind, amount, message, created_at, expires_at) "
            "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
            {to ? Value(*to) : Value(nullptr), int64_t(kind), amount, message, now, expiresAt});
        gid = r.at(0).Int(0);
      },
      true);
  return gid;
}

// Shows gifts for this account or for everyone that are neither expired nor claimed by it. At most
// 20 come back, oldest id first; as those are claimed or expire, later calls reach the rest.
std::vector<Gift> Store::PendingGifts(int64_t id, int64_t now) {
  std::vector<Gift> out;
  db_.Run(
      [&](Transaction& tx) {
        for (const auto& r :
             tx.Query("SELECT g.id, g.kind, g.amount, g.message FROM gifts g WHERE (g.account_id = $1 OR g.account_id "
                      "IS NULL) "
                      "AND g.expires_at > $2 AND NOT EXISTS (SELECT 1 FROM gift_claims c WHERE c.gift_id = g.id AND "
                      "c.account_id = $1) ORDER BY g.id LIMIT 20",
                      {id, now}))
          out.push_back(Gift{r.Int(0), int(r.Int(1)), r.Int(2), r.Str(3)});
      },
      false);
  return out;
}

// A claim is stored per account, so a gift for everyone can be claimed once by each. NOT_FOUND
// covers an unknown id, someone else's gift and an expired one, without telling them apart.
Store::Claim Store::ClaimGift(int64_t id, int64_t giftId, int64_t now, Gift& gift) {
  Claim out = Claim::NOT_FOUND;
  db_.Run(
      [&](Transaction& tx) {
        auto r = tx.Query(
            "SELECT id, kind, amount, message FROM gifts WHERE id = $1 AND (account_id = $2 OR account_id IS NULL) "
            "AND expires_at > $3",
            {giftId, id, now});
        if (r.empty()) return;
        // Filled before the claim is tried, so the caller has the gift's details for
        // ALREADY_CLAIMED as well; with NOT_FOUND it is left untouched.
        gift = Gift{r[0].Int(0), int(r[0].Int(1)), r[0].Int(2), r[0].Str(3)};
        // The claim's primary key is what makes it once-only, whichever device asks first.
        tx.Query("INSERT INTO gift_claims (gift_id, account_id, claimed_at) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                 {giftId, id, now});
        // One inserted row means this call made the claim. Zero means the key was already there,
        // so the caller must not grant the gift again.
        out = tx.Changes() == 1 ? Claim::OK : Claim::ALREADY_CLAIMED;
      },
      true);
  return out;
}

}  // namespace zan::server
