// The versioned key-value web service the level editor saves to, over HTTP or HTTPS with JSON
// bodies:
//
//   POST /api//appdatas                     {"key","value"} -> the stored value, a new version
//   GET  /api//appdatas/KEY                 the latest value of KEY
//   GET  /api//appdatas/KEY/version/N       version N of KEY (-1: the latest)
//   GET  /api//appdatas                     the latest value of every key
//
// The paths are the ones the game's client sends: its root "/api" with each action, which
// begins with a slash, joined by another slash. Answers: 200 with the record; 404 for an
// unknown key or version; 400 for a body that is not the record; 413 for a value over the
// limit; 401 when an API key is configured and the "ApiKey" header does not match it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace mechanova::server {

class ValueStore;

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 0;  // 0: any free port
  std::string database;
  std::string apiKey;  // empty: no key asked for
  std::string tlsCert;
  std::string tlsKey;  // both set: HTTPS
  size_t maxValueBytes = size_t{1} << 20;
};

class LevelServer {
 public:
  // Opens the database; throws when it, the certificate or the key cannot be used.
  explicit LevelServer(ServerOptions options);
  ~LevelServer();

  // Binds; returns the port, or -1 when the address or port cannot be had.
  int Bind();
  // Serves until Stop(); call after Bind.
  bool Listen();
  // May be called from any thread.
  void Stop();
  bool IsHttps() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace mechanova::server
