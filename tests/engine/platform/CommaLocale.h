// A process locale whose decimal separator is a comma, for the life of one object: numbers
// that become text and back must read the same under it. An installed German or French
// locale serves; otherwise de_DE.UTF-8 is built once per test program with localedef from
// the system's locale sources (Debian's "locales" package) into a temporary folder.
#pragma once

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define MECHANOVA_TEST_LSAN 1
#endif

namespace testing_locale {

// glibc keeps what it loads from LOCPATH where the leak checker cannot see it.
struct LeakCheckPause {
#ifdef MECHANOVA_TEST_LSAN
  LeakCheckPause() {
    __lsan_disable();
  }
  ~LeakCheckPause() {
    __lsan_enable();
  }
#else
  // Not trivial, so a guard that does nothing here is not an unused variable to clang.
  ~LeakCheckPause() {}
#endif
};

class CommaLocale {
 public:
  CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (Use(name)) return;
    }
    if (Built()) Use("de_DE.UTF-8");
  }
  ~CommaLocale() {
    LeakCheckPause pause;
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Whether the comma locale is in force (tests assert it, so a machine without one fails
  // rather than passing without having tried).
  bool Active() const { return !_name.empty(); }
  const std::string& Name() const { return _name; }

 private:
  bool Use(const char* name) {
    LeakCheckPause pause;
    if (!std::setlocale(LC_ALL, name)) return false;
    if (std::localeconv()->decimal_point[0] != ',') {
      std::setlocale(LC_ALL, "C");
      return false;
    }
    try {
      std::locale::global(std::locale(name));  // streams made from now on use it too
    } catch (const std::exception&) {
      std::setlocale(LC_ALL, name);
    }
    _name = name;
    return true;
  }

  static bool Built() {
    static const bool built = [] {
      char pattern[] = "/tmp/mechanova-locale-XXXXXX";
      if (!mkdtemp(pattern)) return false;
      static std::string folder;
      folder = pattern;
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      });
      // localedef may warn about the sources and still write the locale; the files decide.
      const std::string command =
          "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
      [[maybe_unused]] int status = std::system(command.c_str());
      if (!std::filesystem::exists(folder + "/de_DE.UTF-8/LC_NUMERIC")) return false;
      setenv("LOCPATH", folder.c_str(), 1);
      return true;
    }();
    return built;
  }

  std::string _name;
};

}  // namespace testing_locale
