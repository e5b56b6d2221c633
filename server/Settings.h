#pragma once
#include <string>

#include "server/ReplayVerifier.h"

namespace zan::server {

struct Settings {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string db = "sqlite:zandorinho-server.db";
  int dbConnections = 8;
  int threads = 64;        // one per open connection: keep-alive holds a thread
  std::string adminToken;  // read from --admin-token-file or ZAN_ADMIN_TOKEN, never a flag
  std::string webRoot;
  ProcessVerifierSettings verifier;

  size_t maxBodyBytes = 256 * 1024;
  size_t maxReplayBytes = 128 * 1024;
  size_t maxSaveBytes = 32 * 1024;
  int maxAchievements = 256;
  int maxFriends = 200;
  double rateAddressPerMin = 600, rateAddressBurst = 120;
  double rateAccountPerMin = 240, rateAccountBurst = 60;
  int64_t sessionTtlSeconds = 90LL * 24 * 3600;
  int64_t linkCodeTtlSeconds = 600;
  int64_t dailyGraceSeconds = 900;  // a daily run that started before midnight may end after it
};

}  // namespace zan::server
