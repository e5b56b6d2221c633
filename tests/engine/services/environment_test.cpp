// What the game reads from the environment: the language in gettext's order and the user's
// data folder by the XDG base directory rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"

namespace {

using eng::Application;
using eng::SystemLanguage;

// The variables are passed in as arguments, so no row depends on the machine's own environment.
// Null stands for a variable that is not set and "" for one that is set but empty; both let the
// next one decide.
TEST(Environment, LanguageFollowsGettextsOrder) {
  struct Case {
    const char *language, *lcAll, *lcMessages, *lang;
    SystemLanguage want;
  } cases[] = {
      {"pt_BR:en", nullptr, nullptr, "en_US.UTF-8", SystemLanguage::Portuguese},  // LANGUAGE's list wins
      {"it_IT:xx:de", nullptr, nullptr, "en_US.UTF-8", SystemLanguage::Italian},
      {"xx:ja:fr", nullptr, nullptr, "en_US.UTF-8", SystemLanguage::French},  // unknown ones give way
      {"xx", nullptr, nullptr, "es_ES.UTF-8", SystemLanguage::Spanish},
      {"", "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", SystemLanguage::German},
      {nullptr, "", "fr_FR.UTF-8", "pt_BR.UTF-8", SystemLanguage::French},
      {nullptr, nullptr, nullptr, "pt_PT.UTF-8", SystemLanguage::Portuguese},
      {"fr", "C", nullptr, "de_DE.UTF-8", SystemLanguage::Unknown},  // as gettext: "C" ignores LANGUAGE
      {"fr", nullptr, nullptr, nullptr, SystemLanguage::Unknown},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", SystemLanguage::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language ? c.language : "-") + " / " + (c.lcAll ? c.lcAll : "-") + " / " +
                 (c.lcMessages ? c.lcMessages : "-") + " / " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(Application::LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.want);
  }
}

// Sets a variable for one scope, or removes it when value is null, and puts the earlier state back
// at the end. The name is kept as a pointer, so it must outlive the object; the literals used here
// do.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    // Copied before the change, since setenv may invalidate the pointer getenv returned.
    if (const char* v = std::getenv(name)) old_ = v;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty optional means the variable did not exist, so it is removed again rather than left as
  // "".
  ~Env() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Environment, TheProcessLanguageReadsLanguageBeforeLang) {
  Application::ClearSystemLanguageOverride();
  // LC_ALL and LC_MESSAGES are removed because a value from the host, such as LC_ALL=C, would
  // outrank LANG and change the answer.
  Env a("LANGUAGE", "de:fr"), b("LC_ALL", nullptr), c("LC_MESSAGES", nullptr), d("LANG", "pt_BR.UTF-8");
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
}

TEST(Environment, ARelativeXdgDataHomeIsIgnored) {
  Env home("HOME", "/home/someone");
  {
    // A relative path is passed over in favour of HOME's .local/share; the absolute one below is
    // used and HOME plays no part.
    Env x("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(eng::DefaultDataDir(), std::filesystem::path("/home/someone/.local/share/zandorinho"));
  }
  {
    Env x("XDG_DATA_HOME", "/data/share");
    EXPECT_EQ(eng::DefaultDataDir(), std::filesystem::path("/data/share/zandorinho"));
  }
}

}  // namespace
