/*
 * Keeps messages in one process-wide list and, unless muted, prints each to standard error with
 * its level. The stored lines carry no level, so a search sees only the message text.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::vector<std::string> lines;
  bool echo = true;
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  auto& state = State();
  // The in-memory copy is for tests; cap it so a long run cannot grow it without bound.
  if (state.lines.size() >= 10000)
    state.lines.erase(state.lines.begin(), state.lines.begin() + 5000);
  // After a trim the list holds 5001 lines, and it never exceeds 10000.
  state.lines.emplace_back(message);
  if (state.echo) {
    // The explicit length is needed because a string_view may lack a terminating null.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
  }
}

const std::vector<std::string>& Log::Lines() {
  return State().lines;
}

bool Log::Contains(std::string_view fragment) {
  for (const auto& line : State().lines) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

void Log::Clear() {
  State().lines.clear();
}

void Log::SetEcho(bool echo) {
  State().echo = echo;
}

}  // namespace engine
