#pragma once
// Starts zandorinho-server processes for the tests, on a fresh SQLite file or a fresh database
// in a throwaway PostgreSQL cluster, and talks to them over HTTP on 127.0.0.1.
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zan::test {

using json = nlohmann::json;

// A temporary folder removed with its contents.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
};

// One PostgreSQL cluster per test process, started on first use, stopped at exit.
struct PgCluster {
  static PgCluster* Get(std::string& whyNot);  // nullptr when PostgreSQL is not installed
  std::string NewDatabase();                   // conninfo of a new empty database
  ~PgCluster();
  std::string dir, bin, socketDir;
  bool runAsPostgres = false;
  int next = 0;
};

struct Reply {
  int status = 0;
  json body;
};

class ServerProcess {
 public:
  ServerProcess(const std::string& db, const std::vector<std::string>& extraArgs, const std::string& adminTokenFile);
  ~ServerProcess();
  Reply Call(const std::string& method, const std::string& path, const json& body = nullptr,
             const std::string& token = "", const httplib::Headers& extra = {});
  std::string url;
  int port = 0;

 private:
  int pid_ = -1;
};

inline const char* kAdminToken = "test-admin-token-0123456789abcdef";

// A replay in the stand-in verifier's format; `tamper` edits it after the checksum.
std::string TestReplay(int64_t score, int64_t distance, const std::string& daily = "", const std::string& salt = "",
                       bool tamper = false, bool hang = false);
std::string Base64(const std::string& s);
// The owner tag a device with this secret writes into its replays.
std::string OwnerTag(const std::string& secret);
// `replay` as recorded by the device whose tag is `owner`, its track drawn for that tag (or for
// `trackOwner`: a replay whose owner was rewritten). A broken checksum stays broken.
std::string OwnedBy(const std::string& replay, const std::string& owner, const std::string& trackOwner = "");

}  // namespace zan::test
