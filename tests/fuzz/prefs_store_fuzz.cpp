// Any bytes left as the preference file open into a working store: readable values, a save
// that succeeds, and a file that the next start opens clean.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/services/PlayerPrefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Preparar();
  static const fs::path dir = fs::path(fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path()) /
                              ("zan_prefs_fuzz_" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  {
    std::ofstream f(dir / "prefs.sqlite", std::ios::binary);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (eng::PlayerPrefs::Open(dir) != eng::PlayerPrefs::OpenResult::Persistent) __builtin_trap();
  // Every value reads as what its kind says.
  (void)eng::PlayerPrefs::GetString("pij");
  (void)eng::PlayerPrefs::GetFloat("ajusteTela");
  (void)eng::PlayerPrefs::GetInt("pij");
  eng::PlayerPrefs::SetString("pij", "{\"pi\":{}}");
  eng::PlayerPrefs::SetFloat("ajusteTela", 0.5f);
  if (!eng::PlayerPrefs::Save()) __builtin_trap();
  eng::PlayerPrefs::Close();
  eng::Log::Clear();
  if (eng::PlayerPrefs::Open(dir) != eng::PlayerPrefs::OpenResult::Persistent) __builtin_trap();
  if (eng::Log::ErrorCount() != 0) __builtin_trap();  // the store it left opens clean
  if (eng::PlayerPrefs::GetString("pij") != "{\"pi\":{}}" || eng::PlayerPrefs::GetFloat("ajusteTela") != 0.5f)
    __builtin_trap();
  eng::PlayerPrefs::Close();
  eng::Log::Clear();
  return 0;
}
