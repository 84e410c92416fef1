// The level web service: `mechanova-server --port P --db FILE [--bind ADDR] [--api-key K]
// [--tls-cert C --tls-key K]`. Prints "listening on URL" once it accepts requests (with the
// real port when started with --port 0) and stops cleanly on SIGINT or SIGTERM.
#include <CLI/CLI.hpp>

#include <pthread.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "server/LevelServer.h"

int main(int argc, char** argv) {
  CLI::App app{"Mechanova level server"};
  mechanova::server::ServerOptions options;
  app.add_option("--port", options.port, "Port to listen on (0: any free port)")
      ->required()
      ->check(CLI::Range(0, 65535));
  app.add_option("--db", options.database, "SQLite database file (created when missing)")
      ->required();
  app.add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
  app.add_option("--api-key", options.apiKey,
                 "Require this value in every request's ApiKey header (also from "
                 "MECHANOVA_SERVER_API_KEY, which keeps it out of the process list)")
      ->envname("MECHANOVA_SERVER_API_KEY");
  auto* cert = app.add_option("--tls-cert", options.tlsCert, "PEM certificate: serve HTTPS");
  auto* key = app.add_option("--tls-key", options.tlsKey, "PEM private key of the certificate");
  cert->needs(key);
  key->needs(cert);
  CLI11_PARSE(app, argc, argv);

  // The signals are taken by one waiting thread, which can stop the server safely.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::unique_ptr<mechanova::server::LevelServer> server;
  try {
    server = std::make_unique<mechanova::server::LevelServer>(options);
  } catch (const std::exception& e) {
    std::cerr << "mechanova-server: " << e.what() << "\n";
    return 1;
  }
  int port = server->Bind();
  if (port < 0) {
    std::cerr << "mechanova-server: cannot listen on " << options.bind << ":" << options.port
              << "\n";
    return 1;
  }
  std::thread stopper([&server, signals] {
    int signal = 0;
    sigwait(&signals, &signal);
    server->Stop();
  });
  std::cout << "listening on " << (server->IsHttps() ? "https" : "http") << "://" << options.bind
            << ":" << port << "/api" << std::endl;
  bool ok = server->Listen();
  // Ends the stopper when the server ended by itself.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return ok ? 0 : 1;
}
