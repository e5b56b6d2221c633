/*
 * Gives the server's tests real processes to talk to, plus the replay texts they submit. A test
 * picks a database, either a file in a temporary folder or a new one in a shared throwaway
 * PostgreSQL cluster, starts the server binary on it and sends requests to the address the server
 * prints. The replay builders write the text format that the fake verifier reads, so their
 * checksum and field names must change together with it. Cleanup hangs on destructors: each stops
 * its process before the files under it go.
 */
#include "ServerHarness.h"

#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pqxx/pqxx>
#include <stdexcept>

#include "server/Crypto.h"

namespace fs = std::filesystem;

namespace zan::test {

TempDir::TempDir() {
  std::string t = (fs::temp_directory_path() / "zan-server-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the path is known only after this
  // call.
  if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
  path = t;
}
TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Runs a program directly, with no shell and no PATH search, so args[0] must be a full path. The
// result is the exit code, 127 when the program could not be executed, or -1 when a signal ended
// it. Its output is discarded.
static int Shell(const std::vector<std::string>& args, bool asPostgres) {
  std::vector<std::string> full;
  if (asPostgres) full = {"/usr/sbin/runuser", "-u", "postgres", "--"};
  full.insert(full.end(), args.begin(), args.end());
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The first call does the work and later calls repeat its outcome, failure included, so a machine
// without PostgreSQL pays for one attempt only. The static pointer keeps the cluster running until
// the test process exits normally.
PgCluster* PgCluster::Get(std::string& whyNot) {
  static std::unique_ptr<PgCluster> cluster;
  static std::string failure;
  static bool tried = false;
  if (tried) {
    whyNot = failure;
    return cluster.get();
  }
  tried = true;
  std::string bin;
  if (fs::exists("/usr/lib/postgresql"))
    for (auto& e : fs::directory_iterator("/usr/lib/postgresql"))
      if (fs::exists(e.path() / "bin/initdb")) bin = (e.path() / "bin").string();
  if (bin.empty()) {
    whyNot = failure = "PostgreSQL is not installed (scripts/setup installs the postgresql package)";
    return nullptr;
  }
  auto c = std::make_unique<PgCluster>();
  c->bin = bin;
  std::string t = (fs::temp_directory_path() / "zan-pg-XXXXXX").string();
  mkdtemp(t.data());
  c->dir = t;
  c->socketDir = t;
  // PostgreSQL refuses to run as root: the cluster then belongs to the postgres user.
  if (geteuid() == 0) {
    passwd* pw = getpwnam("postgres");
    if (!pw) {
      whyNot = failure = "running as root and there is no postgres user";
      return nullptr;
    }
    // mkdtemp made the folder for root alone; initdb runs as postgres and could not write in it
    // otherwise.
    if (chown(t.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
      whyNot = failure = "cannot hand the cluster folder to postgres";
      return nullptr;
    }
    c->runAsPostgres = true;
  }
  // With listen_addresses empty there is no TCP port: 5432 only names the socket file inside this
  // private folder, so another cluster on the machine does not clash. The -w makes pg_ctl return
  // once connections are accepted, and fsync=off gives up crash safety that throwaway data does
  // not need.
  if (Shell({bin + "/initdb", "-D", t + "/data", "-A", "trust", "-U", "zan"}, c->runAsPostgres) != 0 ||
      Shell({bin + "/pg_ctl", "-D", t + "/data", "-o",
             "-k " + t + " -p 5432 -c listen_addresses='' -c fsync=off -c max_connections=200", "-l", t + "/log", "-w",
             "start"},
            c->runAsPostgres) != 0) {
    whyNot = failure = "the throwaway PostgreSQL cluster did not start (see " + t + "/log)";
    return nullptr;
  }
  cluster = std::move(c);
  return cluster.get();
}

PgCluster::~PgCluster() {
  // An immediate stop skips the shutdown checkpoint, since the data is deleted next; -w ensures
  // the server is gone before its folder is.
  Shell({bin + "/pg_ctl", "-D", dir + "/data", "-m", "immediate", "-w", "stop"}, runAsPostgres);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Returns a connection string for a new, empty database. Process 812 with the counter at 3 gets
// t812_3, and the next call t812_4. Databases are not dropped one by one; they go with the
// cluster.
std::string PgCluster::NewDatabase() {
  std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(next++);
  std::string base = "host=" + socketDir + " port=5432 user=zan dbname=";
  pqxx::connection conn(base + "postgres");
  // CREATE DATABASE is refused inside a transaction block.
  pqxx::nontransaction tx(conn);
  tx.exec("CREATE DATABASE " + name);  // name made here from digits: not outside input
  return base + name;
}

ServerProcess::ServerProcess(const std::string& db, const std::vector<std::string>& extraArgs,
                             const std::string& adminTokenFile) {
  // A test may bring its own verifier (the game itself); otherwise the stand-in checks replays.
  const bool ownVerifier = std::find(extraArgs.begin(), extraArgs.end(), "--verifier") != extraArgs.end();
  std::vector<std::string> args = {ZAN_SERVER_EXE,
                                   "--host",
                                   "127.0.0.1",
                                   "--port",
                                   "0",
                                   "--db",
                                   db,
                                   "--verifier",
                                   ZAN_FAKE_VERIFIER,
                                   "--threads",
                                   "16",
                                   "--db-connections",
                                   "4",
                                   "--rate-address-per-min",
                                   "0",
                                   "--rate-account-per-min",
                                   "0"};
  // Positions 7 and 8 are "--verifier" and its path; inserting an argument earlier in the list
  // means moving these numbers.
  if (ownVerifier) args.erase(args.begin() + 7, args.begin() + 9);
  if (!adminTokenFile.empty()) args.insert(args.end(), {"--admin-token-file", adminTokenFile});
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit skips static destructors, which in this forked copy would stop the parent's PostgreSQL
    // cluster.
    _exit(127);
  }
  // While the parent held this write end, a server that died before printing would leave the read
  // below waiting forever instead of seeing end of file.
  close(out[1]);
  // The first line is the address; the test blocks on it, never on a timer.
  std::string line;
  char ch;
  while (read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
  close(out[0]);
  if (line.rfind("http://127.0.0.1:", 0) != 0) throw std::runtime_error("server did not start: '" + line + "'");
  url = line;
  port = std::stoi(line.substr(17));
}

// Waiting for the exit lets a test start another server on the same database straight afterwards.
ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int st;
    waitpid(pid_, &st, 0);
  }
}

Reply ServerProcess::Call(const std::string& method, const std::string& path, const json& body,
                          const std::string& token, const httplib::Headers& extra) {
  httplib::Client cli("127.0.0.1", port);
  cli.set_read_timeout(30, 0);
  httplib::Headers h = extra;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  // A string body goes out as it stands, which lets a test send malformed JSON; other values are
  // serialized, and null sends nothing.
  std::string text = body.is_null() ? "" : (body.is_string() ? body.get<std::string>() : body.dump());
  httplib::Result r = method == "GET"    ? cli.Get(path, h)
                      : method == "POST" ? cli.Post(path, h, text, "application/json")
                      : method == "PUT"  ? cli.Put(path, h, text, "application/json")
                                         : cli.Delete(path, h);
  if (!r) throw std::runtime_error("no answer to " + method + " " + path);
  Reply rep;
  rep.status = r->status;
  // A body that is not JSON becomes a discarded value rather than an exception, so the status can
  // still be checked.
  if (!r->body.empty()) rep.body = json::parse(r->body, nullptr, false);
  return rep;
}

// Must match the fake verifier's hash bit for bit. The unsigned char matters: bytes from 128 up
// would otherwise be sign-extended before the xor.
static uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}

std::string TestReplay(int64_t score, int64_t distance, const std::string& daily, const std::string& salt, bool tamper,
                       bool hang) {
  std::string body = "ZANTEST1\nscore=" + std::to_string(score) + "\ndistance=" + std::to_string(distance) + "\n";
  if (!daily.empty()) body += "daily=" + daily + "\n";
  if (hang) body += "hang\n";
  if (!salt.empty()) body += "run=" + salt + "\n";  // another run with the same result
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Fnv1a(body)));
  std::string out = body + "sum=" + sum + "\n";
  // The sum is already computed, so changing the first score digit breaks it: 120 becomes 920. A
  // score that starts with 9 would stay unchanged.
  if (tamper) out.replace(out.find("score=") + 6, 1, "9");
  return out;
}

std::string Base64(const std::string& s) { return server::Base64Encode(s); }

std::string OwnerTag(const std::string& secret) { return server::ReplayOwnerTag(secret); }

// Rebuilds a replay with owner, salt and seed lines after the format line, which must stay first.
// Giving trackOwner draws the seed for that owner while the tag still names the other one. Text
// without a line break or a sum comes back untouched.
std::string OwnedBy(const std::string& replay, const std::string& owner, const std::string& trackOwner) {
  const size_t first = replay.find('\n'), sumAt = replay.rfind("sum=");
  if (first == std::string::npos || sumAt == std::string::npos) return replay;
  const std::string body = replay.substr(0, sumAt);
  char sum[17];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Fnv1a(body)));
  // Remembers whether the sum was right before the body changes, so that a tampered replay keeps
  // its old, wrong sum instead of being repaired by the new one.
  const bool intact = replay.compare(sumAt + 4, 16, sum) == 0;
  // The salt follows from the content, so the same replay is the same file every time.
  const uint64_t salt = Fnv1a(body) & 0xFFFFFFFFu;
  const uint64_t seed = server::RunSeedFor(trackOwner.empty() ? owner : trackOwner, salt);
  std::string out = body.substr(0, first + 1) + "owner=" + owner + "\nsalt=" + std::to_string(salt) +
                    "\nseed=" + std::to_string(seed) + "\n" + body.substr(first + 1);
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Fnv1a(out)));
  return out + "sum=" + (intact ? std::string(sum) : replay.substr(sumAt + 4, 16)) + "\n";
}

}  // namespace zan::test
