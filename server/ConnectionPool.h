#pragma once
// A fixed set of connections handed to one request at a time; a request waits when all are busy.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace zan::server {

template <class C>
class ConnectionPool {
 public:
  void Add(std::unique_ptr<C> c) {
    std::lock_guard lk(mu_);
    free_.push_back(std::move(c));
  }
  class Lease {
   public:
    Lease(ConnectionPool& p, std::unique_ptr<C> c) : pool_(p), c_(std::move(c)) {}
    ~Lease() {
      if (c_) pool_.Return(std::move(c_));
    }
    C& operator*() { return *c_; }
    C* operator->() { return c_.get(); }
    // A connection that broke is dropped instead of returned.
    void Discard(std::unique_ptr<C> replacement) { c_ = std::move(replacement); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<C> c_;
  };
  Lease Acquire() {
    std::unique_lock lk(mu_);
    cv_.wait(lk, [&] { return !free_.empty(); });
    auto c = std::move(free_.back());
    free_.pop_back();
    return Lease(*this, std::move(c));
  }

 private:
  void Return(std::unique_ptr<C> c) {
    {
      std::lock_guard lk(mu_);
      free_.push_back(std::move(c));
    }
    cv_.notify_one();
  }
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<C>> free_;
};

}  // namespace zan::server
