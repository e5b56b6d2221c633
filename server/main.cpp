// zandorinho-server: the game's online service (accounts, leaderboards, cloud copy,
// achievements, gifts), with every ranked score re-run from its replay.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <thread>

#include "server/ProcessVerifier.h"
#include "server/Service.h"
#include "server/Settings.h"

using namespace zan::server;

namespace {

// Trailing whitespace is stripped, including the carriage return of a CRLF file; leading
// whitespace stays part of the token. An empty first line gives an empty token, which main accepts
// as admin routes off.
std::string ReadToken(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the admin token file " + path);
  std::string t;
  std::getline(in, t);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  std::string adminTokenFile;
  CLI::App app{"zandorinho-server: the Zandorinho online service"};
  // Options copy these defaults when they are added, so this has to come before the first
  // add_option.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);  // a later flag wins
  app.set_config("--env-file", "", "read settings from a file of name = value lines (the flag names)");
  app.add_option("--host", s.host, "address to bind (only this one)")->envname("ZAN_HOST")->capture_default_str();
  app.add_option("--port", s.port, "port; 0 picks a free one. The first line printed is the address")
      ->envname("ZAN_PORT")
      ->capture_default_str();
  app.add_option("--db", s.db, "sqlite:PATH or postgresql://...")->envname("ZAN_DB")->capture_default_str();
  app.add_option("--db-connections", s.dbConnections, "database connections of this process")->capture_default_str();
  app.add_option("--threads", s.threads, "HTTP worker threads (one per open connection)")->capture_default_str();
  app.add_option("--admin-token-file", adminTokenFile, "file whose first line is the admin token (>= 16 chars)")
      ->envname("ZAN_ADMIN_TOKEN_FILE");
  app.add_option("--web-root", s.webRoot, "static folder served at / (the web build)")->envname("ZAN_WEB_ROOT");
  app.add_option("--verifier", s.verifier.command,
                 "replay checker, run as: VERIFIER --headless --replay FILE --report OUT (the game binary)")
      ->envname("ZAN_VERIFIER");
  app.add_option("--verifier-workers", s.verifier.workers, "replays re-run at once")->capture_default_str();
  app.add_option("--verify-timeout-ms", s.verifier.timeoutMs, "wall time of one re-run")->capture_default_str();
  app.add_option("--verify-memory-mb", s.verifier.memoryMb, "address space of one re-run")->capture_default_str();
  app.add_option("--max-body-bytes", s.maxBodyBytes)->capture_default_str();
  app.add_option("--max-replay-bytes", s.maxReplayBytes)->capture_default_str();
  app.add_option("--max-save-bytes", s.maxSaveBytes)->capture_default_str();
  app.add_option("--rate-address-per-min", s.rateAddressPerMin, "requests per address per minute (0: off)")
      ->capture_default_str();
  app.add_option("--rate-address-burst", s.rateAddressBurst)->capture_default_str();
  app.add_option("--rate-account-per-min", s.rateAccountPerMin, "requests per account per minute (0: off)")
      ->capture_default_str();
  app.add_option("--rate-account-burst", s.rateAccountBurst)->capture_default_str();
  app.add_option("--daily-grace-seconds", s.dailyGraceSeconds,
                 "how long after midnight UTC yesterday's daily run counts")
      ->capture_default_str();
  // On a bad flag or --help this returns from main with the parser's exit code, before any
  // database or socket is opened.
  CLI11_PARSE(app, argc, argv);

  try {
    // A token file takes precedence: when one is named, ZAN_ADMIN_TOKEN is not read, even if the
    // file turns out to be empty.
    if (!adminTokenFile.empty())
      s.adminToken = ReadToken(adminTokenFile);
    else if (const char* t = std::getenv("ZAN_ADMIN_TOKEN"))
      s.adminToken = t;
    // An empty token is allowed and a short one is fatal, so a truncated token stops the start
    // instead of being used.
    if (!s.adminToken.empty() && s.adminToken.size() < 16)
      throw std::runtime_error("the admin token must be at least 16 characters");
    if (s.threads < 1 || s.dbConnections < 1 || s.verifier.workers < 1)
      throw std::runtime_error("--threads, --db-connections and --verifier-workers must be at least 1");

    // Declaration order matters here. Store keeps only a reference to the database, so db must be
    // declared first in order to be destroyed after it. The schema is created before the port is
    // bound, so no request can arrive ahead of it.
    auto db = OpenDatabase(s.db, s.dbConnections);
    Store store(*db);
    store.CreateSchema();
    ProcessVerifier verifier(s.verifier);
    Service service(s, store, verifier);

    // Stop signals go to one thread that shuts the server down cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // A new thread inherits its creator's signal mask. Blocking here, before the HTTP workers and
    // the stopper start, keeps SIGTERM and SIGINT pending for sigwait; unblocked, their default
    // action would kill the process without a clean stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    httplib::Server http;
    const int threads = s.threads;
    // The server takes ownership of the pool and deletes it. A connection holds its worker while
    // it stays open, so the thread count also limits how many clients are served at once.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    http.set_payload_max_length(s.maxBodyBytes);
    http.set_keep_alive_max_count(10000);
    http.set_tcp_nodelay(true);  // small JSON answers must not wait for delayed ACKs (40 ms)
    // The arguments are seconds and microseconds. The limit keeps a stalled client from holding a
    // worker indefinitely.
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    service.Mount(http);
    if (!s.webRoot.empty() && !http.set_mount_point("/", s.webRoot))
      throw std::runtime_error("--web-root " + s.webRoot + " is not a folder");

    int port = s.port;
    // Binding is separate from listening so that the port actually chosen can be printed first.
    // Both branches leave a non-positive port on failure, which the check below turns into an
    // error.
    if (port == 0)
      port = http.bind_to_any_port(s.host);
    else if (!http.bind_to_port(s.host, port))
      port = -1;
    if (port <= 0) throw std::runtime_error("cannot listen on " + s.host + ":" + std::to_string(s.port));
    std::cout << "http://" << (s.host.find(':') != std::string::npos ? "[" + s.host + "]" : s.host) << ":" << port
              << std::endl;
    std::cerr << "zandorinho-server: listening on " << s.host << ":" << port << " with "
              << (db->Kind() == Dialect::SQLITE ? "SQLite" : "PostgreSQL")
              << (s.verifier.command.empty() ? ", no replay verifier (runs are refused)" : "")
              << (s.adminToken.empty() ? ", admin routes off (no token)" : "") << "\n";

    // The lambda captures http and stopSignals by reference, both locals of this block. sigwait
    // sleeps until a stop signal is pending, then http.stop() makes listen_after_bind return on
    // the main thread.
    std::thread stopper([&] {
      int sig = 0;
      sigwait(&stopSignals, &sig);
      http.stop();
    });
    // A std::thread destroyed while still joinable terminates the process, and joining would hang
    // if listening ended without a signal.
    stopper.detach();
    // Blocks for the life of the server. Afterwards the locals are destroyed in reverse order:
    // http, service, verifier, store and then the database.
    http.listen_after_bind();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "zandorinho-server: " << e.what() << "\n";
    return 1;
  }
}
