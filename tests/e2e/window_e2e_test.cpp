// The game in a real window, on a private X server with the software GL driver: it starts,
// draws its first screen and the run's world, and quits cleanly; the first frame is the same
// picture whether the GL driver was loaded ahead on the start-up helper or not. Skipped where
// no Xvfb is installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/modeling/Paleta.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Picture Read(const fs::path& p) {
  Picture pic;
  int n = 0;
  unsigned char* px = stbi_load(p.string().c_str(), &pic.w, &pic.h, &n, 4);
  if (px) pic.rgba.assign(px, px + static_cast<size_t>(pic.w) * pic.h * 4);
  stbi_image_free(px);
  return pic;
}

bool Is(const unsigned char* px, eng::Color c) {
  auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return px[0] == byte(c.r) && px[1] == byte(c.g) && px[2] == byte(c.b);
}

class Janela : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    server_ = fork();
    if (server_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1400x24", "-nolisten", "tcp", "-noreset",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The display number, once ready, then a newline in a write of its own: read to the newline
    // (closing after the number alone fails the server's second write, and it exits).
    std::string numero;
    char c = 0;
    while (server_ > 0 && numero.size() < 16 && read(fds[0], &c, 1) == 1 && c != '\n') numero += c;
    close(fds[0]);
    if (c == '\n' && !numero.empty()) display_ = ":" + std::to_string(std::atoi(numero.c_str()));
  }

  static void TearDownTestSuite() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    server_ = -1;
  }

  void SetUp() override {
    if (display_.empty()) GTEST_SKIP() << "no X server for a window (Xvfb not installed)";
    pasta_ = fs::temp_directory_path() / ("zan_janela_" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
  }
  void TearDown() override {
    if (!pasta_.empty()) fs::remove_all(pasta_);
  }

  // One windowed game; its exit code. The picture and the report are NOME.png and NOME.json.
  int Jogar(const std::string& nome, const std::string& env, const std::string& args) {
    // Leaks are checked here too; what D-Bus and Mesa keep until exit is not the game's and is
    // suppressed by library name.
    const std::string cmd = "DISPLAY=" + display_ + " MESA_SHADER_CACHE_DISABLE=true ALSOFT_DRIVERS=null " +
                            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 " +
                            "LSAN_OPTIONS=suppressions=" + ZAN_SOURCE_DIR + "/tests/lsan.supp:print_suppressions=0 " +
                            env + " " + ZAN_EXE + " --resolution 360x640 --seed 4 " + args + " --data-dir " +
                            (pasta_ / nome).string() + " --screenshot " + (pasta_ / (nome + ".png")).string() +
                            " --report " + (pasta_ / (nome + ".json")).string() + " > " +
                            (pasta_ / (nome + ".txt")).string() + " 2>&1";
    return std::system(cmd.c_str());
  }

  nlohmann::json Relatorio(const std::string& nome) {
    std::ifstream f(pasta_ / (nome + ".json"));
    return nlohmann::json::parse(f, nullptr, false);
  }

  static inline pid_t server_ = -1;
  static inline std::string display_;
  fs::path pasta_;
};

TEST_F(Janela, TheFirstFrameIsTheSamePictureWithTheDriverLoadedAheadOrNot) {
  ASSERT_EQ(Jogar("adiantado", "", "--start-run --autoplay --frames 1"), 0);
  ASSERT_EQ(Jogar("direto", "ZAN_GL_PRELOAD=0", "--start-run --autoplay --frames 1"), 0);
  const Picture a = Read(pasta_ / "adiantado.png"), b = Read(pasta_ / "direto.png");
  ASSERT_EQ(a.w, 360);
  ASSERT_EQ(a.h, 640);
  ASSERT_EQ(b.w, a.w);
  ASSERT_EQ(b.h, a.h);
  EXPECT_TRUE(a.rgba == b.rgba) << "the first frame changed with the driver's loading";
  // The splash: sky behind, and a solid sand band drawn as a 2D quad, exact to the byte.
  EXPECT_TRUE(Is(a.At(5, 5), game::Paleta::kCeuVilarejo));
  EXPECT_TRUE(Is(a.At(180, 630), game::Paleta::kPedras));
  EXPECT_TRUE(Is(a.At(5, 630), game::Paleta::kPedras));
  for (const char* nome : {"adiantado", "direto"}) {
    const auto j = Relatorio(nome);
    ASSERT_TRUE(j.is_object()) << nome;
    EXPECT_GT(j["startup"]["to_first_frame"].get<double>(), 0.0) << nome;
    EXPECT_GT(j["startup"]["first_frame"].get<double>(), 0.0) << nome;
    EXPECT_GT(j["startup"]["window_and_context"].get<double>(), 0.0) << nome;
  }
}

TEST_F(Janela, TheCpusFirstFrameIsTheGpusPicture) {
  ASSERT_EQ(Jogar("cpu", "", "--frames 1"), 0);
  ASSERT_EQ(Jogar("gpu", "ZAN_CPU_FIRST_FRAME=0", "--frames 1"), 0);
  EXPECT_EQ(Relatorio("cpu")["render"]["first_frame_drawn_by"], "cpu");
  EXPECT_EQ(Relatorio("gpu")["render"]["first_frame_drawn_by"], "gpu");
  const Picture a = Read(pasta_ / "cpu.png"), b = Read(pasta_ / "gpu.png");
  ASSERT_EQ(a.w, 360);
  ASSERT_EQ(b.w, a.w);
  ASSERT_EQ(b.h, a.h);
  // The logo's edges may round a level apart; nothing more.
  int worst = 0, logo = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      logo += !Is(a.At(x, y), game::Paleta::kCeuVilarejo) && !Is(a.At(x, y), game::Paleta::kPedras);
  EXPECT_LE(worst, 2);
  EXPECT_GT(logo, a.w * 20) << "the logo is in the picture";
  EXPECT_TRUE(Is(a.At(5, 5), game::Paleta::kCeuVilarejo));
  EXPECT_TRUE(Is(a.At(5, 630), game::Paleta::kPedras));
  // The next frames are the GPU's, and the run's world follows as ever.
  ASSERT_EQ(Jogar("depois", "", "--start-run --autoplay --fixed-dt 0.0333333 --frames 60"), 0);
  EXPECT_EQ(Relatorio("depois")["render"]["first_frame_drawn_by"], "cpu");
  EXPECT_GT(Relatorio("depois")["render"]["triangles"].get<long>(), 1000);
}

TEST_F(Janela, TheRunsWorldIsDrawnInTheWindow) {
  ASSERT_EQ(Jogar("corrida", "", "--start-run --autoplay --fixed-dt 0.0333333 --frames 150"), 0);
  const Picture p = Read(pasta_ / "corrida.png");
  ASSERT_EQ(p.w, 360);
  int ceu = 0, total = 0;
  for (int y = p.h / 2; y < p.h; y += 4)
    for (int x = 0; x < p.w; x += 4, ++total) ceu += Is(p.At(x, y), game::Paleta::kCeuVilarejo);
  EXPECT_LT(ceu, total / 10) << "the street and the runner cover the lower half";
  const auto j = Relatorio("corrida");
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["render"]["renderer"], "gl");
  EXPECT_GT(j["render"]["triangles"].get<long>(), 1000);
}

}  // namespace
