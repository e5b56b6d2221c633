#pragma once
// Token buckets per key (an address or an account), kept in this process. Behind a load
// balancer each process holds its own buckets, so a client spread over N processes gets up
// to N times the rate: the limit is there to stop floods, not to meter exactly.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zan::server {

class RateLimiter {
 public:
  // perMinute <= 0 turns the limiter off.
  RateLimiter(double perMinute, double burst) : rate_(perMinute / 60.0), burst_(burst) {}
  bool Allow(const std::string& key);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  static constexpr int kShards = 16;
  struct Shard {
    std::mutex mu;
    std::unordered_map<std::string, Bucket> buckets;
  };
  double rate_, burst_;
  Shard shards_[kShards];
};

}  // namespace zan::server
