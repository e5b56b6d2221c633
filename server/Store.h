#pragma once
// Every query the service runs, over the Database interface. Holds no state of its own: any
// number of processes may run a Store on one database.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Database.h"

namespace zan::server {

// The board numbers follow the game's PlacaresSociais (0..3), plus the daily board.
enum Board : int { BEST_SCORE = 0, BEST_DISTANCE = 1, TOTAL_SCORE = 2, TOTAL_DISTANCE = 3, DAILY = 4 };
constexpr int kBoardCount = 5;
const char* BoardName(int board);
std::optional<int> BoardFromName(const std::string& name);

// The value buckets behind fast ranks (exposed for the load test's seeding and the tests).
int64_t RankBucket(int64_t value);
int64_t RankBucketStart(int64_t bucket);
int64_t RankBucketFine(int64_t value);
int64_t RankBucketFineStart(int64_t bucket);

struct Account {
  int64_t id = 0;
  std::string name;
  std::string friendCode;
  int64_t createdAt = 0;
};

struct SignInResult {
  Account account;
  bool created = false;
  std::string token;  // shown once; only its hash is stored
};

struct Entry {
  int64_t rank = 0;
  int64_t accountId = 0;
  std::string name;
  int64_t value = 0;
};

struct CloudCopy {
  int64_t revision = 0;  // 0: nothing stored yet
  std::string data;
};

struct Gift {
  int64_t id = 0;
  int kind = 0;
  int64_t amount = 0;
  std::string message;
};

class Store {
 public:
  explicit Store(Database& db) : db_(db) {}
  void CreateSchema();

  // Accounts. nullopt: the device is known and the secret does not match (or the link code
  // is wrong or used).
  std::optional<SignInResult> SignIn(const std::string& deviceId, const std::string& secret, const std::string& newName,
                                     int64_t now, int64_t sessionTtl);
  std::optional<SignInResult> Link(const std::string& deviceId, const std::string& secret, const std::string& code,
                                   int64_t now, int64_t sessionTtl);
  std::optional<int64_t> Authenticate(const std::string& token, int64_t now);
  void SignOut(const std::string& token);
  std::optional<Account> GetAccount(int64_t id);
  std::optional<Account> FindByFriendCode(const std::string& code);
  void SetName(int64_t id, const std::string& name);
  void DeleteAccount(int64_t id);
  std::string CreateLinkCode(int64_t id, int64_t now, int64_t ttl);

  // Friends (mutual once added). false: no such code, or it is the player's own.
  bool AddFriend(int64_t id, const std::string& friendCode, int maxFriends);
  void RemoveFriend(int64_t id, const std::string& friendCode);
  std::vector<Account> ListFriends(int64_t id);

  // Whether `tag` (from a replay) is the owner tag of one of this account's devices.
  bool OwnsReplay(int64_t id, const std::string& tag);
  // A verified run. false: this replay was counted already. `values` gets the player's value
  // on each board after the run (-1 where there is none).
  bool RecordRun(int64_t id, const std::string& replayHash, int64_t score, int64_t distance,
                 std::optional<int64_t> dailyDay, int64_t now, int64_t (&values)[kBoardCount]);
  std::vector<Entry> Top(int board, int64_t day, int limit);
  std::optional<Entry> Mine(int board, int64_t day, int64_t id);
  std::vector<Entry> Around(int board, int64_t day, int64_t id, int each);
  std::vector<Entry> Friends(int board, int64_t day, int64_t id);

  CloudCopy GetCloud(int64_t id);
  // true: stored as revision baseRevision + 1. false: `current` holds the newer copy.
  bool PutCloud(int64_t id, int64_t baseRevision, const std::string& data, int64_t now, CloudCopy& current);

  // false: the account would hold more than `max` achievements.
  bool AddAchievements(int64_t id, const std::vector<std::string>& ids, int64_t now, int max);
  std::vector<std::string> ListAchievements(int64_t id);

  int64_t QueueGift(std::optional<int64_t> to, int kind, int64_t amount, const std::string& message, int64_t now,
                    int64_t expiresAt);
  std::vector<Gift> PendingGifts(int64_t id, int64_t now);
  enum class Claim { OK, ALREADY_CLAIMED, NOT_FOUND };
  Claim ClaimGift(int64_t id, int64_t giftId, int64_t now, Gift& gift);

 private:
  Database& db_;
  std::optional<SignInResult> AttachDevice(Transaction& tx, const std::string& deviceId, const std::string& secret,
                                           std::optional<int64_t> linkTo, const std::string& newName, int64_t now,
                                           int64_t sessionTtl);
  std::optional<Entry> MineTx(Transaction& tx, int board, int64_t day, int64_t id);
};

}  // namespace zan::server
