// The engine log: one line per message, kept in memory so tests can read what was said,
// and echoed to standard error unless muted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Lines written since the last Clear(), oldest first, without the level prefix.
  static const std::vector<std::string>& Lines();
  static bool Contains(std::string_view fragment);
  static void Clear();
  // Stops the echo to standard error (tests that provoke errors on purpose).
  static void SetEcho(bool echo);
};

}  // namespace engine
