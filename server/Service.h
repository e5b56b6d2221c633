#pragma once
// The HTTP/JSON routes (documented in server/API.md) over the Store and the ReplayVerifier.
#include <httplib.h>

#include "server/RateLimiter.h"
#include "server/ReplayVerifier.h"
#include "server/Settings.h"
#include "server/Store.h"

namespace zan::server {

class Service {
 public:
  Service(const Settings& s, Store& store, ReplayVerifier& verifier);
  void Mount(httplib::Server& http);

 private:
  struct Ctx;
  using Handler = std::function<void(Ctx&)>;
  // Wraps a route: clock, rate limits, authentication, JSON errors.
  httplib::Server::Handler Wrap(bool needsAccount, Handler h);

  void SignIn(Ctx& c);
  void Link(Ctx& c);
  void SignOut(Ctx& c);
  void Me(Ctx& c);
  void SetName(Ctx& c);
  void Delete(Ctx& c);
  void LinkCode(Ctx& c);
  void FriendsList(Ctx& c);
  void FriendAdd(Ctx& c);
  void FriendRemove(Ctx& c);
  void SubmitRun(Ctx& c);
  void Board(Ctx& c);
  void Ranks(Ctx& c);
  void CloudGet(Ctx& c);
  void CloudPut(Ctx& c);
  void AchievementsGet(Ctx& c);
  void AchievementsAdd(Ctx& c);
  void GiftsGet(Ctx& c);
  void GiftClaim(Ctx& c);
  void AdminGift(Ctx& c);

  bool IsAdmin(const httplib::Request& req) const;

  const Settings& s_;
  Store& store_;
  ReplayVerifier& verifier_;
  RateLimiter byAddress_, byAccount_;
};

}  // namespace zan::server
