// What the web service tests stand on: the real level server started as a process on a free
// loopback port (and stopped with the test), a recording server that shows what the client
// sent and answers as told, a self-signed certificate, and a frame loop that waits for answers.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/TestHost.h"
#include "engine/scene/Component.h"

namespace net_testing {

class ServerProcess {
 public:
  // Starts `mechanova-server --port 0 --db DB` with the extra arguments and waits for its
  // "listening on" line; fails the test when it does not come.
  ServerProcess(const std::filesystem::path& db, std::vector<std::string> extra = {});
  ~ServerProcess();
  void Stop();
  const std::string& Url() const { return _url; }  // ".../api"
  int Port() const { return _port; }

 private:
  pid_t _pid = -1;
  std::string _url;
  int _port = 0;
};

// One request as the recording server saw it.
struct SeenRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> headers;
  std::string body;
};

class RecordingServer {
 public:
  // Every request is answered with this status, body and content type.
  RecordingServer(int status, std::string body);
  ~RecordingServer();
  std::string Url() const;  // "http://127.0.0.1:P/api"
  std::vector<SeenRequest> Seen();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// A self-signed certificate for 127.0.0.1 and localhost, and its key, as PEM files.
struct Certificate {
  std::filesystem::path cert;
  std::filesystem::path key;
};
Certificate MakeCertificate(const std::filesystem::path& folder);

// A port on which nothing listens: connections to it are refused at once.
int DeadPort();

// Steps frames (letting transfers work between them) until `done` or `seconds` of wall time.
bool StepUntil(engine::TestHost& host, const std::function<bool()>& done, double seconds = 40);

// A scene object whose component runs the requests' routines.
engine::Component* MakeRunner();

}  // namespace net_testing
