// Saves per second through the level server on loopback: the server in this process on its
// own threads, eight clients each keeping one save in flight, a level-sized value each time.
// Prints "server-saves-per-s: X" as its last line.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/TestHost.h"
#include "engine/platform/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/GameObject.h"
#include "server/LevelServer.h"
#include "src/net/PlatformService.h"

namespace {

// Component with no behaviour of its own; it gives the clients' constructor an object living in
// the test host's scene.
class Runner : public engine::Component {};

constexpr int kClients = 8;
constexpr double kSeconds = 3.0;

}  // namespace

int main() {
  char pattern[] = "/tmp/mechanova-bench-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  engine::Log::SetEcho(false);

  mechanova::server::ServerOptions options;
  options.database = (dir / "levels.db").string();
  mechanova::server::LevelServer server(options);
  int port = server.Bind();
  if (port < 0) {
    std::fprintf(stderr, "server_saves: cannot bind\n");
    return 1;
  }
  // The port is already bound here, so the URL can be built at once. Listen blocks, hence its own
  // thread.
  std::thread serving([&server] { server.Listen(); });
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/api";
  // About the size of a level text.
  const std::string value(6000, 'x');

  long saves = 0;
  long failures = 0;
  double seconds = 0;
  {
    engine::TestHost host;
    std::vector<std::unique_ptr<mechanova::PlatformService>> clients;
    auto* runner = engine::GameObject::Create("Requests")->AddComponent<Runner>();
    for (int i = 0; i < kClients; ++i) {
      clients.push_back(std::make_unique<mechanova::PlatformService>(runner, url, ""));
    }
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int inFlight = 0;
    // Has to be a named std::function because its callbacks call it again to start the client's
    // next save. They hold it and the counters by reference, so the scope may not end while a save
    // is in flight; the counters are plain numbers, so the callbacks have to run on this thread.
    std::function<void(int)> save = [&](int client) {
      ++inFlight;
      clients[client]->SaveValue(
          "L" + std::to_string(client), value,
          [&, client](auto) {
            --inFlight;
            ++saves;
            if (elapsed() < kSeconds) save(client);
          },
          [&, client] {
            --inFlight;
            ++failures;
            if (elapsed() < kSeconds) save(client);
          });
    };
    for (int i = 0; i < kClients; ++i) save(i);
    // After three seconds no new save starts, but the loop runs on until the last ones have
    // answered.
    while (inFlight > 0) {
      host.Step();
      engine::WebRequest::WaitForActivity(1);
    }
    // Taken after the drain, so late saves count together with their time: 6000 saves in 3.02 s
    // print 1986.8.
    seconds = elapsed();
  }
  // Stop lets Listen return, without which join would wait forever; the database folder goes last.
  server.Stop();
  serving.join();
  std::filesystem::remove_all(dir);
  std::printf("saves: %ld, failed: %ld, seconds: %.2f, clients: %d\n", saves, failures, seconds,
              kClients);
  std::printf("server-saves-per-s: %.1f\n", saves / seconds);
  return failures == 0 ? 0 : 1;
}
