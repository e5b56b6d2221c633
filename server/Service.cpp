/*
 * Answers the HTTP API: it validates requests, calls the store and the verifier, and shapes the
 * JSON replies. Mount ties each route to a handler, mostly through Wrap, which applies rate
 * limits, sets the clock, identifies the account and parses the body before the handler runs.
 * Handlers share one Ctx per request and report failure by throwing ApiError, which Wrap turns
 * into the reply. They take the time from the Ctx rather than the system, so one request sees a
 * single moment throughout.
 */
#include "server/Service.h"

#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "server/Crypto.h"
#include "server/Validate.h"

namespace zan::server {

using json = nlohmann::json;

// An error that becomes a JSON answer: {"error": code, "message": text}.
struct ApiError {
  int status;
  std::string code, message;
};

// State of one request, filled by Wrap before the handler sees it. An account of 0 means nobody is
// signed in; this occurs only on routes that do not need an account.
struct Service::Ctx {
  const httplib::Request& req;
  httplib::Response& res;
  int64_t now = 0;
  int64_t account = 0;
  std::string token;
  json body;

  void Reply(int status, const json& j) { res.status = status, res.set_content(j.dump(), "application/json"); }
  // Gives a null value for a field that is absent, so handlers treat a missing field and an
  // explicit null alike. This also holds when the request had no body. The null is static because
  // a reference to it is returned.
  const json& Field(const char* name) const {
    static const json none;
    auto it = body.find(name);
    return it == body.end() ? none : *it;
  }
};

namespace {

[[noreturn]] void Bad(const std::string& msg) { throw ApiError{400, "bad_request", msg}; }

// Turns a count of days since 1970-01-01 into a UTC date: day 19723 gives 2024-01-01.
std::string DateOfDay(int64_t day) {
  std::time_t t = std::time_t(day * 86400);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

json EntryJson(const Entry& e, int64_t me) {
  json j = {{"rank", e.rank}, {"name", e.name}, {"value", e.value}, {"verified", true}};
  // The "me" key is present only on the caller's own entry; others carry no false value.
  if (e.accountId == me) j["me"] = true;
  return j;
}

json AccountJson(const Account& a) { return {{"name", a.name}, {"friend_code", a.friendCode}}; }

// The position is the stored kind number, so the order must agree with the numbers AdminGift
// assigns: 1, 2 and 3.
const char* kGiftKinds[] = {"NENHUM", "ESMERALDAS", "MOEDAS", "TRANSPORTE"};

// A kind outside 0 to 3 is shown as the first name instead of reading past the table.
json GiftJson(const Gift& g) {
  return {{"id", g.id},
          {"kind", kGiftKinds[g.kind >= 0 && g.kind < 4 ? g.kind : 0]},
          {"amount", g.amount},
          {"message", g.message}};
}

// The type test must come first: get on a value that is no string throws a JSON exception, which
// Wrap would answer with 500 instead of 400. The check is a plain function pointer, so a lambda
// passed here cannot capture anything.
std::string RequireString(const json& v, const char* name, bool (*valid)(const std::string&)) {
  if (!v.is_string() || !valid(v.get<std::string>())) Bad(std::string("\"") + name + "\" is missing or malformed");
  return v.get<std::string>();
}

// Both bounds are inclusive. A number written with a fraction, even 1.0, is not an integer here.
int64_t RequireInt(const json& v, const char* name, int64_t lo, int64_t hi) {
  if (!v.is_number_integer()) Bad(std::string("\"") + name + "\" must be an integer");
  int64_t x = v.get<int64_t>();
  // An unsigned value above INT64_MAX would turn negative in the conversion: 18446744073709551615
  // would read as -1. Raising it to INT64_MAX makes it fail any upper bound below that, with the
  // range message.
  if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) x = INT64_MAX;
  if (x < lo || x > hi)
    Bad(std::string("\"") + name + "\" must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  return x;
}

}  // namespace

Service::Service(const Settings& s, Store& store, ReplayVerifier& verifier)
    : s_(s),
      store_(store),
      verifier_(verifier),
      byAddress_(s.rateAddressPerMin, s.rateAddressBurst),
      byAccount_(s.rateAccountPerMin, s.rateAccountBurst) {}

bool Service::IsAdmin(const httplib::Request& req) const {
  // An empty admin token in the settings turns admin access off, whatever header is sent.
  if (s_.adminToken.empty() || !req.has_header("X-Admin-Token")) return false;
  // Hashing both sides first keeps the comparison constant-time whatever the lengths.
  return ConstantTimeEqual(Sha256Hex(req.get_header_value("X-Admin-Token")), Sha256Hex(s_.adminToken));
}

// Builds the function the HTTP server calls for a route. The order matters: the address limit
// comes before any database work, and the account limit can only follow authentication. The
// function keeps a pointer to this Service, which must therefore outlive the server's use of it.
httplib::Server::Handler Service::Wrap(bool needsAccount, Handler h) {
  return [this, needsAccount, h](const httplib::Request& req, httplib::Response& res) {
    Ctx c{req, res};
    try {
      if (!byAddress_.Allow(req.remote_addr))
        throw ApiError{429, "rate_limited", "too many requests from this address"};
      c.now = int64_t(std::time(nullptr));
      // Tests move the clock (the daily board's midnight) per request; only with the admin token.
      if (req.has_header("X-Fake-Now")) {
        if (!IsAdmin(req)) throw ApiError{403, "forbidden", "X-Fake-Now needs the admin token"};
        const std::string v = req.get_header_value("X-Fake-Now");
        if (!IsDigits(v, 1, 12)) Bad("X-Fake-Now must be Unix seconds");
        c.now = std::stoll(v);
      }
      const std::string auth = req.get_header_value("Authorization");
      // The prefix is 7 characters long. Another scheme leaves the token empty, so the request
      // counts as not signed in.
      if (auth.rfind("Bearer ", 0) == 0) c.token = auth.substr(7);
      // A token that is sent gets checked even on open routes: a bad one is answered with 401
      // rather than treated as anonymous.
      if (!c.token.empty()) {
        if (!IsToken(c.token)) throw ApiError{401, "unauthorized", "malformed session token"};
        auto acc = store_.Authenticate(c.token, c.now);
        if (!acc) throw ApiError{401, "unauthorized", "the session is unknown or expired: sign in again"};
        c.account = *acc;
        if (!byAccount_.Allow("a" + std::to_string(c.account)))
          throw ApiError{429, "rate_limited", "too many requests for this account"};
      } else if (needsAccount) {
        throw ApiError{401, "unauthorized", "this route needs \"Authorization: Bearer TOKEN\""};
      }
      if (!req.body.empty()) {
        // The size is tested before parsing, so no parsing work is spent on a body over the limit.
        if (req.body.size() > s_.maxBodyBytes) throw ApiError{413, "too_large", "the body is too large"};
        c.body = ParseLimitedJson(req.body);
        // Handlers may rely on the body being an object, or null when none was sent.
        if (c.body.is_discarded() || !c.body.is_object()) Bad("the body must be one JSON object");
      }
      h(c);
    } catch (const ApiError& e) {
      // The reply is written after the throw, so whatever a handler meant to answer with gives way
      // to the error. Headers already set, such as Retry-After, stay.
      c.Reply(e.status, {{"error", e.code}, {"message", e.message}});
    } catch (const std::exception& e) {
      // The detail goes to the log; the client gets a general text that reveals nothing about the
      // cause.
      std::cerr << "zandorinho-server: " << req.method << " " << req.path << " failed: " << e.what() << "\n";
      c.Reply(500, {{"error", "internal"}, {"message", "the server failed; try again later"}});
    }
  };
}

void Service::Mount(httplib::Server& http) {
  const std::string v = "/api/v1";
  // The health check bypasses Wrap, so it needs neither a token nor room in the rate limits, and
  // it does not touch the database.
  http.Get("/api/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"ok\":true}", "application/json");
  });
  // The web build's online.json says "no service" (a plain web host); served from here, the
  // page learns that the service is beside it. Answered before the web root's own copy.
  http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.path != "/online.json" || (req.method != "GET" && req.method != "HEAD"))
      return httplib::Server::HandlerResponse::Unhandled;
    res.set_header("Cache-Control", "no-cache");
    res.set_content("{\"service\":true}", "application/json");
    return httplib::Server::HandlerResponse::Handled;
  });
  // Sign-in and link need no account because they are how a device obtains its token.
  http.Post(v + "/signin", Wrap(false, [this](Ctx& c) { SignIn(c); }));
  http.Post(v + "/link", Wrap(false, [this](Ctx& c) { Link(c); }));
  http.Post(v + "/signout", Wrap(true, [this](Ctx& c) { SignOut(c); }));
  http.Get(v + "/me", Wrap(true, [this](Ctx& c) { Me(c); }));
  http.Put(v + "/me/name", Wrap(true, [this](Ctx& c) { SetName(c); }));
  http.Delete(v + "/me", Wrap(true, [this](Ctx& c) { Delete(c); }));
  http.Post(v + "/me/link-code", Wrap(true, [this](Ctx& c) { LinkCode(c); }));
  http.Get(v + "/friends", Wrap(true, [this](Ctx& c) { FriendsList(c); }));
  http.Post(v + "/friends", Wrap(true, [this](Ctx& c) { FriendAdd(c); }));
  // The bracketed part of a pattern reaches the handler as matches[1].
  http.Delete(v + R"(/friends/([A-Z0-9]{1,16}))", Wrap(true, [this](Ctx& c) { FriendRemove(c); }));
  http.Post(v + "/runs", Wrap(true, [this](Ctx& c) { SubmitRun(c); }));
  // The board is open because its top view is public; the handler itself asks for an account where
  // a view needs one.
  http.Get(v + R"(/boards/([a-z_]{1,20}))", Wrap(false, [this](Ctx& c) { Board(c); }));
  http.Get(v + "/ranks", Wrap(true, [this](Ctx& c) { Ranks(c); }));
  http.Get(v + "/cloud", Wrap(true, [this](Ctx& c) { CloudGet(c); }));
  http.Put(v + "/cloud", Wrap(true, [this](Ctx& c) { CloudPut(c); }));
  http.Get(v + "/achievements", Wrap(true, [this](Ctx& c) { AchievementsGet(c); }));
  http.Post(v + "/achievements", Wrap(true, [this](Ctx& c) { AchievementsAdd(c); }));
  http.Get(v + "/gifts", Wrap(true, [this](Ctx& c) { GiftsGet(c); }));
  // Eighteen digits at most keep the number below the int64_t limit of about 9.22e18, so the
  // handler's stoll cannot overflow.
  http.Post(v + R"(/gifts/(\d{1,18})/claim)", Wrap(true, [this](Ctx& c) { GiftClaim(c); }));
  // No player account is needed here: AdminGift checks the admin token instead.
  http.Post(v + "/admin/gifts", Wrap(false, [this](Ctx& c) { AdminGift(c); }));
}

// --- accounts --------------------------------------------------------------------------------

static json SignInJson(const SignInResult& r) {
  return {{"token", r.token}, {"created", r.created}, {"account", AccountJson(r.account)}};
}

// Signs a device in, registering it on first use. The name is optional and is passed on as an
// empty string when absent. The reply is 201 when an account was created and 200 otherwise.
void Service::SignIn(Ctx& c) {
  std::string device = RequireString(c.Field("device_id"), "device_id", IsDeviceId);
  std::string secret = RequireString(c.Field("secret"), "secret", IsSecret);
  std::string name;
  if (!c.Field("name").is_null()) name = RequireString(c.Field("name"), "name", IsDisplayName);
  std::optional<SignInResult> r;
  try {
    r = store_.SignIn(device, secret, name, c.now, s_.sessionTtlSeconds);
  } catch (const UniqueViolation&) {
    // Two first sign-ins of one device raced: the other one created it, so this one signs in.
    r = store_.SignIn(device, secret, name, c.now, s_.sessionTtlSeconds);
  }
  // An empty result means the secret does not match the registered device. A second unique
  // violation is not caught here and ends as a 500 in Wrap.
  if (!r) throw ApiError{401, "wrong_secret", "this device is registered with another secret"};
  c.Reply(r->created ? 201 : 200, SignInJson(*r));
}

// Exchanges a link code for a session on an existing account. The store gives one empty result for
// all its refusals, so the message lists the possible causes together.
void Service::Link(Ctx& c) {
  std::string device = RequireString(c.Field("device_id"), "device_id", IsDeviceId);
  std::string secret = RequireString(c.Field("secret"), "secret", IsSecret);
  std::string code = RequireString(c.Field("code"), "code", IsLinkCode);
  auto r = store_.Link(device, secret, code, c.now, s_.sessionTtlSeconds);
  if (!r)
    throw ApiError{404, "bad_link_code", "the link code is unknown, used or expired (or the device secret is wrong)"};
  c.Reply(200, SignInJson(*r));
}

void Service::SignOut(Ctx& c) {
  // Ends the session whose token came with this request. The route requires an account, so the
  // token is not empty here.
  store_.SignOut(c.token);
  c.res.status = 204;
}

void Service::Me(Ctx& c) {
  auto a = store_.GetAccount(c.account);
  // The account can vanish between authentication and this read, for example when another device
  // deletes it.
  if (!a) throw ApiError{404, "not_found", "no such account"};
  c.Reply(200, {{"account", AccountJson(*a)}});
}

void Service::SetName(Ctx& c) {
  std::string name = RequireString(c.Field("name"), "name", IsDisplayName);
  store_.SetName(c.account, name);
  c.Reply(200, {{"account", AccountJson(*store_.GetAccount(c.account))}});
}

void Service::Delete(Ctx& c) {
  store_.DeleteAccount(c.account);
  // The account number is logged because the reply is an empty 204.
  std::cerr << "zandorinho-server: account " << c.account << " deleted with its data\n";
  c.res.status = 204;
}

void Service::LinkCode(Ctx& c) {
  std::string code = store_.CreateLinkCode(c.account, c.now, s_.linkCodeTtlSeconds);
  // The expiry is reckoned from the same moment and lifetime that the store received, so the
  // client's countdown agrees with them.
  c.Reply(201, {{"code", code}, {"expires_at", c.now + s_.linkCodeTtlSeconds}});
}

void Service::FriendsList(Ctx& c) {
  json list = json::array();
  for (const auto& a : store_.ListFriends(c.account)) list.push_back(AccountJson(a));
  c.Reply(200, {{"friends", list}});
}

void Service::FriendAdd(Ctx& c) {
  std::string code = RequireString(c.Field("friend_code"), "friend_code", IsFriendCode);
  // The store answers false both for an unknown code and for a full list, so the two share one
  // 404.
  if (!store_.AddFriend(c.account, code, s_.maxFriends))
    throw ApiError{404, "not_found", "no other player has that friend code (or the friend list is full)"};
  c.res.status = 204;
}

void Service::FriendRemove(Ctx& c) {
  store_.RemoveFriend(c.account, c.req.matches[1]);
  c.res.status = 204;
}

// --- runs and boards -------------------------------------------------------------------------

void Service::SubmitRun(Ctx& c) {
  // Score and distance are claims; they are checked against the re-run below before anything is
  // recorded.
  int64_t score = RequireInt(c.Field("score"), "score", 0, INT32_MAX);
  int64_t distance = RequireInt(c.Field("distance"), "distance", 0, INT32_MAX);
  bool daily = false;
  if (!c.Field("daily").is_null()) {
    if (!c.Field("daily").is_boolean()) Bad("\"daily\" must be true or false");
    daily = c.Field("daily").get<bool>();
  }
  const json& r64 = c.Field("replay");
  if (!r64.is_string() || r64.get<std::string>().empty()) Bad("\"replay\" (base64) is required");
  // Compares the text with the padded base64 length of the limit, before decoding. For a limit of
  // 100 bytes that is (100 + 2) / 3 * 4 = 136 characters.
  if (r64.get<std::string>().size() > (s_.maxReplayBytes + 2) / 3 * 4)
    throw ApiError{413, "too_large", "the replay is larger than " + std::to_string(s_.maxReplayBytes) + " bytes"};
  auto replay = Base64Decode(r64.get<std::string>());
  if (!replay) Bad("\"replay\" is not base64");

  // Blocks this request until the re-run has ended or no worker came free in time.
  Verdict v = verifier_.Verify(*replay);
  // This test must precede the verified test: an unavailable verdict is unverified too, and would
  // otherwise be answered as a refused replay that the client need not keep.
  if (v.unavailable) {
    std::cerr << "zandorinho-server: verifier unavailable: " << v.reason << "\n";
    c.res.set_header("Retry-After", "30");
    throw ApiError{503, "verifier_unavailable", "replays cannot be checked right now; keep the run and try later"};
  }
  if (!v.verified) {
    std::cerr << "zandorinho-server: refused replay of account " << c.account << ": " << v.reason << "\n";
    throw ApiError{422, "replay_refused", v.reason};
  }
  // The match must be exact in both values; a claim lower than the real result is refused as well.
  if (v.score != score || v.distance != distance) {
    std::cerr << "zandorinho-server: refused run of account " << c.account << ": claimed " << score << "/" << distance
              << ", the replay reaches " << v.score << "/" << v.distance << "\n";
    throw ApiError{422, "score_mismatch", "the replay does not reach the claimed score and distance"};
  }
  // A claimed daily run needs a day from the verifier. The reverse is allowed: a replay with a day
  // is handled as a daily run even if the client did not say so.
  if (daily && !v.dailyDate) throw ApiError{422, "not_daily", "the replay is not a daily run"};
  // A replay counts only for the account of the device that recorded it: one player's file
  // (shared, downloaded) never becomes another player's score.
  if (v.owner.empty() || !store_.OwnsReplay(c.account, v.owner)) {
    std::cerr << "zandorinho-server: refused replay of account " << c.account << ": recorded by "
              << (v.owner.empty() ? "no device" : "a device of another account") << "\n";
    throw ApiError{422, "not_your_replay", "this replay was recorded on a device of another account"};
  }
  // Outside the daily run the track itself was drawn from the owner tag: a tag written into
  // someone else's replay afterwards does not match the track the inputs were played on.
  if (!v.dailyDate && (!v.seed || !v.salt || *v.seed != RunSeedFor(v.owner, *v.salt))) {
    std::cerr << "zandorinho-server: refused replay of account " << c.account << ": its track was not drawn for "
              << "its owner tag\n";
    throw ApiError{422, "not_your_replay", "this replay's track was not drawn for the device it names"};
  }

  std::optional<int64_t> dailyDay;
  json dailyJson;
  if (v.dailyDate) {
    int64_t day = DayOfDate(*v.dailyDate);
    int64_t today = FloorDiv(c.now, 86400);
    // Open means today's run in UTC, or yesterday's while the grace period lasts. With a grace of
    // 600 seconds, yesterday's run still counts 300 seconds after midnight but not at 600. A
    // future day is never open.
    bool open = day == today || (day == today - 1 && c.now - today * 86400 < s_.dailyGraceSeconds);
    dailyJson = {{"date", *v.dailyDate}, {"counted", open}};
    if (open)
      dailyDay = day;
    else
      dailyJson["reason"] = "daily_closed";
  }
  int64_t values[kBoardCount];
  // The hash is taken over the decoded bytes and identifies the replay, so sending the same file
  // again is answered with 409. On success the store fills one value per board.
  if (!store_.RecordRun(c.account, Sha256Hex(*replay), score, distance, dailyDay, c.now, values))
    throw ApiError{409, "duplicate_replay", "this replay has been counted already"};
  json vals = json::object();
  for (int b = 0; b < kBoardCount; ++b)
    if (values[b] >= 0) vals[BoardName(b)] = values[b];
  json out = {{"verified", true}, {"score", score}, {"distance", distance}, {"values", vals}};
  if (!dailyJson.is_null()) out["daily"] = dailyJson;
  c.Reply(201, out);
}

// Serves one board in one of three views: top for anyone, around and friends for signed-in
// players. Boards other than the daily one use day 0 and ignore a "day" parameter.
void Service::Board(Ctx& c) {
  auto board = BoardFromName(c.req.matches[1]);
  if (!board) throw ApiError{404, "not_found", "boards: best_score, best_distance, total_score, total_distance, daily"};
  int64_t day = 0;
  if (*board == DAILY) {
    // Without a parameter the daily board shows the current UTC day.
    day = FloorDiv(c.now, 86400);
    if (c.req.has_param("day")) {
      std::string d = c.req.get_param_value("day");
      if (!IsDate(d)) Bad("\"day\" must be YYYY-MM-DD");
      day = DayOfDate(d);
    }
  }
  std::string view = c.req.has_param("view") ? c.req.get_param_value("view") : "top";
  std::vector<Entry> entries;
  if (view == "top") {
    int limit = 100;
    if (c.req.has_param("limit")) {
      std::string l = c.req.get_param_value("limit");
      // The digit check must stand before stoi, which throws on text that is no number; that would
      // become a 500 instead of a 400.
      if (!IsDigits(l, 1, 3) || std::stoi(l) < 1 || std::stoi(l) > 100) Bad("\"limit\" must be 1..100");
      limit = std::stoi(l);
    }
    entries = store_.Top(*board, day, limit);
  } else if (view == "around" || view == "friends") {
    // The route lets anonymous requests in, so the account is checked here, where the view depends
    // on it.
    if (!c.account) throw ApiError{401, "unauthorized", "this view needs \"Authorization: Bearer TOKEN\""};
    entries = view == "around" ? store_.Around(*board, day, c.account, 5) : store_.Friends(*board, day, c.account);
  } else {
    Bad("\"view\" must be top, around or friends");
  }
  json list = json::array();
  for (const auto& e : entries) list.push_back(EntryJson(e, c.account));
  json out = {{"board", BoardName(*board)}, {"view", view}, {"entries", list}};
  if (*board == DAILY) out["day"] = DateOfDay(day);
  if (c.account) {
    std::optional<Entry> me;
    // The caller's place is taken from the list when it is there, which saves a query. An entry
    // from the friends view is not used for this; the store is asked for the place instead.
    for (const auto& e : entries)
      if (e.accountId == c.account && view != "friends") me = e;
    // Covers a player outside the listed entries, such as rank 250 under a top 100. No entry at
    // all gives a null "me".
    if (!me) me = store_.Mine(*board, day, c.account);
    out["me"] = me ? json{{"rank", me->rank}, {"value", me->value}} : json(nullptr);
  }
  c.Reply(200, out);
}

void Service::Ranks(Ctx& c) {
  int64_t today = FloorDiv(c.now, 86400);
  json ranks = json::object();
  for (int b = 0; b < kBoardCount; ++b) {
    // Only the daily board depends on the day; the others are asked with 0, as in Board. A board
    // without an entry for the player appears as null.
    auto me = store_.Mine(b, b == DAILY ? today : 0, c.account);
    ranks[BoardName(b)] = me ? json{{"rank", me->rank}, {"value", me->value}} : json(nullptr);
  }
  c.Reply(200, {{"ranks", ranks}, {"day", DateOfDay(today)}});
}

// --- cloud copy ------------------------------------------------------------------------------

void Service::CloudGet(Ctx& c) {
  CloudCopy cc = store_.GetCloud(c.account);
  // Revision 0 means nothing has been saved yet: data is null and parsing is skipped.
  c.Reply(200, {{"revision", cc.revision}, {"data", cc.revision ? json::parse(cc.data) : json(nullptr)}});
}

// Saves the cloud copy only if the client built on the stored revision. Suppose two devices both
// hold revision 4: after the first has saved, the second still sends base 4 and gets a 409 with
// the newer copy. It can then merge and upload on top of that revision, so neither device silently
// overwrites the other.
void Service::CloudPut(Ctx& c) {
  // The top value is kept out of range, so an oversized number, which RequireInt lowers to
  // INT64_MAX, is refused too.
  int64_t base = RequireInt(c.Field("base_revision"), "base_revision", 0, INT64_MAX - 1);
  const json& data = c.Field("data");
  if (!data.is_object() || !data.contains("pi") || !data["pi"].is_object())
    Bad("\"data\" must be the save record (an object with a \"pi\" object)");
  // The limit applies to the record as written out again without extra whitespace, which is also
  // the text handed to the store.
  std::string text = data.dump();
  if (text.size() > s_.maxSaveBytes)
    throw ApiError{413, "too_large", "the save record is larger than " + std::to_string(s_.maxSaveBytes) + " bytes"};
  CloudCopy current;
  if (!store_.PutCloud(c.account, base, text, c.now, current)) {
    // Answered directly instead of thrown, because ApiError carries just a code and a message and
    // this reply must bring the stored copy along.
    c.Reply(409, {{"error", "stale_revision"},
                  {"message", "another device saved first: merge this copy and upload again"},
                  {"revision", current.revision},
                  {"data", current.revision ? json::parse(current.data) : json(nullptr)}});
    return;
  }
  c.Reply(200, {{"revision", current.revision}});
}

// --- achievements and gifts ------------------------------------------------------------------

static json AchievementsJson(const std::vector<std::string>& ids) {
  std::string text;
  // Joins the identifiers with commas, without one at the start or end: A and B give "A,B".
  for (const auto& id : ids) text += (text.empty() ? "" : ",") + id;
  return {{"ids", ids}, {"text", text}};
}

void Service::AchievementsGet(Ctx& c) { c.Reply(200, AchievementsJson(store_.ListAchievements(c.account))); }

void Service::AchievementsAdd(Ctx& c) {
  const json& ids = c.Field("ids");
  if (!ids.is_array() || ids.size() > 64) Bad("\"ids\" must be a list of at most 64 achievement identifiers");
  std::vector<std::string> list;
  // The whole list is checked before the store is called, so one malformed identifier refuses the
  // request and nothing from it is added.
  for (const auto& id : ids) list.push_back(RequireString(id, "ids[]", IsAchievementId));
  if (!store_.AddAchievements(c.account, list, c.now, s_.maxAchievements))
    throw ApiError{413, "too_large",
                   "an account holds at most " + std::to_string(s_.maxAchievements) + " achievements"};
  // The reply holds the account's full list, not just the identifiers sent.
  c.Reply(200, AchievementsJson(store_.ListAchievements(c.account)));
}

void Service::GiftsGet(Ctx& c) {
  json list = json::array();
  // The request's clock is passed along, so a moved clock also decides which gifts are pending.
  for (const auto& g : store_.PendingGifts(c.account, c.now)) list.push_back(GiftJson(g));
  c.Reply(200, {{"gifts", list}});
}

void Service::GiftClaim(Ctx& c) {
  Gift g;
  // The store fills g for a successful claim, and the reply is built from it. A repeated claim
  // gets its own code, so a client can tell it from a gift that does not exist for this player.
  switch (store_.ClaimGift(c.account, std::stoll(c.req.matches[1]), c.now, g)) {
    case Store::Claim::OK:
      c.Reply(200, {{"gift", GiftJson(g)}});
      return;
    case Store::Claim::ALREADY_CLAIMED:
      throw ApiError{409, "already_claimed", "this gift has been claimed already"};
    case Store::Claim::NOT_FOUND:
      throw ApiError{404, "not_found", "no such gift for this player"};
  }
}

void Service::AdminGift(Ctx& c) {
  // Wrap let this request through without an account, so the admin check must come before any
  // field is read.
  if (!IsAdmin(c.req)) throw ApiError{403, "forbidden", "admin routes need X-Admin-Token"};
  std::string to =
      RequireString(c.Field("to"), "to", [](const std::string& s) { return s == "everyone" || IsFriendCode(s); });
  std::string kind = RequireString(c.Field("kind"), "kind", [](const std::string& s) {
    return s == "ESMERALDAS" || s == "MOEDAS" || s == "TRANSPORTE";
  });
  // The numbers are positions in kGiftKinds; a new kind needs a change there, in the check above
  // and here.
  int k = kind == "ESMERALDAS" ? 1 : kind == "MOEDAS" ? 2 : 3;
  // Kind 3 may have an amount of 0; the other two need at least 1.
  int64_t amount = RequireInt(c.Field("amount"), "amount", k == 3 ? 0 : 1, 1000000);
  std::string message = RequireString(c.Field("message"), "message", IsMessage);
  // Without a value the gift lasts 30 days, which is 30 * 86400 = 2,592,000 seconds from now.
  int64_t days =
      c.Field("expires_in_days").is_null() ? 30 : RequireInt(c.Field("expires_in_days"), "expires_in_days", 1, 365);
  // Stays empty for "everyone"; otherwise the friend code is resolved first, so an unknown player
  // ends in a 404 and no gift is queued.
  std::optional<int64_t> target;
  if (to != "everyone") {
    auto a = store_.FindByFriendCode(to);
    if (!a) throw ApiError{404, "not_found", "no player has that friend code"};
    target = a->id;
  }
  int64_t id = store_.QueueGift(target, k, amount, message, c.now, c.now + days * 86400);
  std::cerr << "zandorinho-server: gift " << id << " queued for " << to << "\n";
  c.Reply(201, {{"id", id}});
}

}  // namespace zan::server
