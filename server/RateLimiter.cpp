/*
 * Limits requests per key with token buckets that refill by elapsed time. Keys are spread over
 * shards with their own locks, so callers on different shards do not wait for each other.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <functional>

namespace zan::server {

bool RateLimiter::Allow(const std::string& key) {
  if (rate_ <= 0) return true;
  auto now = std::chrono::steady_clock::now();
  Shard& sh = shards_[std::hash<std::string>{}(key) % kShards];
  std::lock_guard lk(sh.mu);
  // Full buckets carry no information: drop them when the table grows, so it stays bounded.
  if (sh.buckets.size() > 50000) {
    for (auto it = sh.buckets.begin(); it != sh.buckets.end();) {
      double t = it->second.tokens + rate_ * std::chrono::duration<double>(now - it->second.at).count();
      it = t >= burst_ ? sh.buckets.erase(it) : std::next(it);
    }
  }
  auto [it, fresh] = sh.buckets.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    // At 60 per minute, 3 seconds add 3 tokens, capped at the burst.
    b.tokens = std::min(burst_, b.tokens + rate_ * std::chrono::duration<double>(now - b.at).count());
    b.at = now;
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

}  // namespace zan::server
