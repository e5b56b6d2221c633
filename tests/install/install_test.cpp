// The desktop install: `cmake --install` and the Debian package put the executable, the data, a
// menu entry and its icon in the usual places, and the installed game runs from there with no
// environment variable pointing at its data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no exception, so a missing file shows up
// as a failed text check in the caller.
std::string Slurp(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The result is the raw status from std::system, not the exit code; on Linux an exit code of 1
// arrives as 256. Compare it with 0 and nothing else.
int Sh(const std::string& cmd) { return std::system(cmd.c_str()); }

// Each test works in its own temporary folder, installs into base/root in its own way and then
// hands that root to ExpectRunsFrom(), so both ways of installing must meet the same checks.
// Command output goes to text files in the folder, which are quoted in failure messages.
class Install : public ::testing::Test {
 protected:
  fs::path base;
  void SetUp() override {
    // The process id and the test name keep parallel runs out of each other's folders.
    base = fs::temp_directory_path() / ("zan_install_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
  }
  void TearDown() override {
    std::error_code ec;
    // After a failure the folder stays, with its logs, for inspection. The error_code overload
    // keeps a failed removal from throwing out of TearDown.
    if (!HasFailure()) fs::remove_all(base, ec);
  }

  // Plays 3 s headless from `root`/usr with a bare environment, from an unrelated folder.
  void ExpectRunsFrom(const fs::path& root) {
    const fs::path usr = root / "usr";
    // Without the executable nothing below can work. An ASSERT leaves only this helper, though,
    // and the calling test goes on after it.
    ASSERT_TRUE(fs::is_regular_file(usr / "games/zandorinho"));
    EXPECT_TRUE(fs::is_regular_file(usr / "share/zandorinho/data/XML/transportes.xml"));
    EXPECT_TRUE(fs::is_regular_file(usr / "share/zandorinho/data/Skins/Interface.json"));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
      const std::string dir = std::to_string(size) + "x" + std::to_string(size);
      EXPECT_TRUE(fs::is_regular_file(usr / "share/icons/hicolor" / dir / "apps/zandorinho.png")) << dir;
    }
    EXPECT_TRUE(fs::is_regular_file(usr / "share/man/man6/zandorinho.6.gz"));
    EXPECT_TRUE(fs::is_regular_file(usr / "share/doc/zandorinho/copyright"));
    const std::string desktop = Slurp(usr / "share/applications/zandorinho.desktop");
    EXPECT_NE(desktop.find("Exec=zandorinho"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=zandorinho"), std::string::npos);
    EXPECT_NE(desktop.find("Categories=Game;"), std::string::npos);

    // HOME points inside the test's own root, so the game writes its profile there and leaves the
    // real one of whoever runs the tests alone.
    const fs::path home = root / "home";
    const fs::path rep = root / "report.json";
    // env -i drops every variable except the two given here, and the start in / means no relative
    // path can reach the source tree. The game therefore has to find its data from where it is
    // installed.
    const std::string cmd = "cd / && env -i PATH=/usr/bin:/bin HOME=" + home.string() + " " +
                            (usr / "games/zandorinho").string() + " --headless --seconds 3 --fixed-dt 0.02 --report " +
                            rep.string() + " > " + (root / "out.txt").string() + " 2>&1";
    ASSERT_EQ(Sh(cmd), 0) << Slurp(root / "out.txt");
    // With exceptions turned off, a missing or broken report parses to a discarded value, which
    // the is_object() check below turns into a normal failure.
    auto j = nlohmann::json::parse(Slurp(rep), nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["scene"], "Jogo");
    EXPECT_EQ(j["log_errors"], 0) << j["recent_errors"].dump();
    EXPECT_GT(j["objects"].get<int>(), 100) << "the scene was built from the installed data";
    EXPECT_EQ(Slurp(root / "out.txt").find("missing"), std::string::npos) << Slurp(root / "out.txt");
    EXPECT_TRUE(fs::exists(home / ".local/share/zandorinho/prefs.sqlite")) << "the profile lives in the user's folder";

    // The version the build was given, GNU style, exit 0.
    ASSERT_EQ(Sh((usr / "games/zandorinho").string() + " --version > " + (root / "version.txt").string() + " 2>&1"), 0);
    const std::string version = Slurp(root / "version.txt");
    // Only the first line has to match in full, so more text may follow it; the licence name is
    // looked for in the whole output.
    EXPECT_EQ(version.substr(0, version.find('\n')), std::string("zandorinho ") + ZAN_VERSION);
    EXPECT_NE(version.find("MIT"), std::string::npos) << version;

    // The menu entry and the AppStream data pass their validators without a warning.
    if (Sh("command -v desktop-file-validate > /dev/null 2>&1") == 0)
      ExpectClean("desktop-file-validate " + (usr / "share/applications/zandorinho.desktop").string(),
                  root / "dfv.txt");
    else
      ADD_FAILURE() << "desktop-file-validate is missing (scripts/setup --test installs it)";
    // A validator that is not installed counts as a failure and not as a skip, so a machine
    // without it cannot pass with the check silently left out.
    if (Sh("command -v appstreamcli > /dev/null 2>&1") == 0)
      ExpectClean("appstreamcli validate --no-net " +
                      (usr / "share/metainfo/io.github.zandorinho.Zandorinho.metainfo.xml").string(),
                  root / "appstream.txt");
    else
      ADD_FAILURE() << "appstreamcli is missing (scripts/setup --test installs appstream)";
  }

  // Runs a checker: it must succeed and print no error ("E:") or warning ("W:") line.
  void ExpectClean(const std::string& cmd, const fs::path& out) {
    // Both output streams go into the file, because the messages may come on either one.
    const int rc = Sh(cmd + " > " + out.string() + " 2>&1");
    const std::string text = Slurp(out);
    EXPECT_EQ(rc, 0) << cmd << "\n" << text;
    std::istringstream lines(text);
    // The exit code alone is not enough, since a checker may print warnings and still return 0.
    // Searching with rfind from position 0 matches only at the start of the line, so "W:" inside a
    // message does not count.
    for (std::string line; std::getline(lines, line);)
      EXPECT_FALSE(line.rfind("E:", 0) == 0 || line.rfind("W:", 0) == 0) << cmd << ": " << line;
  }
};

}  // namespace

// --prefix replaces the prefix chosen when the build was configured, so the files land under
// root/usr and no administrator rights are needed.
TEST_F(Install, CmakeInstallRunsWithoutEnvironment) {
  const fs::path root = base / "root";
  ASSERT_EQ(Sh("cmake --install " + std::string(ZAN_BINARY_DIR) + " --prefix " + (root / "usr").string() + " > " +
               (base / "install.txt").string() + " 2>&1"),
            0)
      << Slurp(base / "install.txt");
  ExpectRunsFrom(root);
}

// A system without dpkg-deb cannot unpack the package at all, so there the test is skipped. The
// package is built from the existing build tree into a folder of its own.
TEST_F(Install, DebianPackageUnpacksAndRuns) {
  if (Sh("command -v dpkg-deb > /dev/null 2>&1") != 0) GTEST_SKIP() << "no dpkg-deb here";
  const fs::path pkg = base / "pkg";
  ASSERT_EQ(Sh("cd " + std::string(ZAN_BINARY_DIR) + " && cpack -G DEB -B " + pkg.string() + " > " +
               (base / "cpack.txt").string() + " 2>&1"),
            0)
      << Slurp(base / "cpack.txt");
  fs::path deb;
  // The package is found by its extension, so its exact file name, with version and architecture,
  // need not be known here.
  for (auto& e : fs::directory_iterator(pkg))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << Slurp(base / "cpack.txt");
  const std::string control = base / "control.txt";
  ASSERT_EQ(Sh("dpkg-deb -f " + deb.string() + " > " + control + " 2>&1"), 0);
  const std::string fields = Slurp(control);
  EXPECT_NE(fields.find("Package: zandorinho"), std::string::npos);
  EXPECT_NE(fields.find("libsdl2"), std::string::npos) << "library dependencies come from the executable";
  EXPECT_NE(fields.find("fonts-dejavu-core"), std::string::npos);
  // The dash after the version is part of the match: a package revision must follow it.
  EXPECT_NE(fields.find("Version: " + std::string(ZAN_VERSION) + "-"), std::string::npos) << fields;
  EXPECT_NE(fields.find("Section: games"), std::string::npos) << fields;
  // Lintian, Debian's package checker, finds nothing to say, not even a warning. It takes
  // seconds, so it reads the package while the unpacked copy runs (joined on every way out).
  std::jthread lintian([&] {
    // This runs on a second thread, so it writes to its own output file. The lambda refers to deb,
    // which is declared before the thread and so is destroyed only after the thread has been
    // joined, even when an ASSERT below returns early.
    if (Sh("command -v lintian > /dev/null 2>&1") == 0)
      ExpectClean("lintian --fail-on error,warning " + deb.string(), base / "lintian.txt");
    else
      ADD_FAILURE() << "lintian is missing (scripts/setup --test installs it)";
  });
  const fs::path root = base / "root";
  // -x only extracts the files. It runs no package scripts and registers nothing with the system,
  // so it works for a normal user, and the tree it leaves has usr at its top as ExpectRunsFrom()
  // needs.
  ASSERT_EQ(Sh("dpkg-deb -x " + deb.string() + " " + root.string()), 0);
  ExpectRunsFrom(root);
}
