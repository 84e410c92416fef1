/*
 * Gives tests real network peers: a child server process, an in-process socket server that records
 * what it is sent, a port that refuses connections, and a certificate with its key. Both servers
 * take a free port from the system and learn its number afterwards, so their URLs are known once
 * construction has succeeded. The recording server answers on its own thread and shares its
 * request list with the test under a mutex. Meanwhile the test thread drives the engine through
 * StepUntil, on which the client's answers depend.
 */
#include "ServerHarness.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "engine/platform/WebRequest.h"
#include "engine/scene/GameObject.h"

namespace net_testing {

namespace {
class Runner : public engine::Component {};
}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& db, std::vector<std::string> extra) {
  std::string program = std::string(MECHANOVA_PROGRAM_DIR) + "/mechanova-server";
  std::vector<std::string> args = {program, "--port", "0", "--db", db.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "no pipe";
    return;
  }
  _pid = fork();
  if (_pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // execv wants a null-terminated array of mutable pointers; these point into args, which
    // therefore has to stay unchanged until the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and the stdio buffers copied
    // from the test process, which exit would run and flush a second time.
    _exit(127);
  }
  // With the parent's write end closed, a child that dies early gives fgets an end of file; left
  // open, the read would block forever.
  close(pipeFds[1]);
  FILE* out = fdopen(pipeFds[0], "r");
  char line[512] = {};
  if (!out || !fgets(line, sizeof line, out)) {
    ADD_FAILURE() << "the server did not start";
    if (out) fclose(out);
    return;
  }
  fclose(out);
  std::string text(line);
  auto at = text.find("listening on ");
  if (at == std::string::npos) {
    ADD_FAILURE() << "unexpected first line: " << text;
    return;
  }
  _url = text.substr(at + 13);
  while (!_url.empty() && (_url.back() == '\n' || _url.back() == '\r')) _url.pop_back();
  auto colon = _url.rfind(':');
  _port = std::stoi(_url.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
  Stop();
}

void ServerProcess::Stop() {
  // Makes a second call harmless, as when the destructor follows an explicit Stop. It also keeps
  // kill from getting 0 or -1, which address whole groups of processes.
  if (_pid <= 0) return;
  kill(_pid, SIGTERM);
  int status = 0;
  waitpid(_pid, &status, 0);
  _pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the server did not stop cleanly";
}

// A raw socket server, so that the test sees each header exactly as sent (an HTTP library
// drops headers with empty values). One request per connection.
struct RecordingServer::Impl {
  int listener = -1;
  int port = 0;
  int status = 200;
  std::string body;
  std::thread thread;
  // Guards seen only; status, body, listener and port are set before the thread starts.
  std::mutex mutex;
  std::vector<SeenRequest> seen;
  std::atomic<bool> stopping{false};

  void Serve() {
    while (!stopping) {
      int client = accept(listener, nullptr, nullptr);
      // A failed accept goes back to the loop condition, which is how the shutdown in the
      // destructor ends the thread.
      if (client < 0) continue;
      if (stopping) {
        close(client);
        break;
      }
      Handle(client);
      close(client);
    }
  }

  void Handle(int client) {
    std::string data;
    char buffer[65536];
    size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      // The peer left before its headers were complete, so nothing is recorded or answered.
      if (n <= 0) return;
      data.append(buffer, static_cast<size_t>(n));
    }
    SeenRequest request;
    std::istringstream head(data.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream first(line);
    first >> request.method >> request.path;
    size_t contentLength = 0;
    while (std::getline(head, line)) {
      // getline cuts at the newline and leaves the carriage return, except on the last header,
      // whose line end was cut off with the blank line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::string name = line.substr(0, colon);
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      if (name == "Content-Length") contentLength = std::stoul(value);
      request.headers.emplace(name, value);
    }
    // The reads above may already have taken in part of the body, so it starts with what follows
    // the four bytes of the blank line, and only the rest is awaited.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.body.append(buffer, static_cast<size_t>(n));
    }
    {
      // Recorded before the answer goes out, so a test that has its response is sure to find the
      // request in Seen().
      std::lock_guard lock(mutex);
      seen.push_back(std::move(request));
    }
    std::string answer = "HTTP/1.1 " + std::to_string(status) +
                         " Answer\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + body;
    // MSG_NOSIGNAL turns a client that has gone away into an error return; a SIGPIPE would end the
    // whole test process.
    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
  }
};

RecordingServer::RecordingServer(int status, std::string body) : _impl(std::make_unique<Impl>()) {
  _impl->status = status;
  _impl->body = std::move(body);
  _impl->listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(_impl->listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // Connections are served one at a time, so requests sent together wait in this queue.
  listen(_impl->listener, 64);
  socklen_t length = sizeof address;
  getsockname(_impl->listener, reinterpret_cast<sockaddr*>(&address), &length);
  _impl->port = ntohs(address.sin_port);
  _impl->thread = std::thread([this] { _impl->Serve(); });
}

RecordingServer::~RecordingServer() {
  // The flag has to be set before the shutdown wakes accept, or the thread would loop on; join
  // comes last because it waits for that thread.
  _impl->stopping = true;
  shutdown(_impl->listener, SHUT_RDWR);
  close(_impl->listener);
  _impl->thread.join();
}

std::string RecordingServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(_impl->port) + "/api";
}

std::vector<SeenRequest> RecordingServer::Seen() {
  std::lock_guard lock(_impl->mutex);
  return _impl->seen;
}

Certificate MakeCertificate(const std::filesystem::path& folder) {
  Certificate files{folder / "server.crt", folder / "server.key"};
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The field counts from zero, so 2 means X.509 version 3, the one that allows the extensions
  // added below.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600 * 24);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signed last, because the signature covers every field set above.
  X509_sign(cert, key, EVP_sha256());
  FILE* out = fopen(files.cert.c_str(), "w");
  PEM_write_X509(out, cert);
  fclose(out);
  out = fopen(files.key.c_str(), "w");
  // No cipher is given, so the key is written unencrypted and loads without a passphrase.
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  fclose(out);
  X509_free(cert);
  EVP_PKEY_free(key);
  return files;
}

// The socket is made on the first call and kept for the life of the process, so each call gives
// the same port.
int DeadPort() {
  // Bound but never listened on: the kernel refuses connections to it while we hold it.
  static int fd = [] {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return s;
  }();
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// The condition is tested before the deadline, so one that already holds returns true without
// stepping a frame.
bool StepUntil(engine::TestHost& host, const std::function<bool()>& done, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    host.Step();
    engine::WebRequest::WaitForActivity(2);
  }
  return true;
}

engine::Component* MakeRunner() {
  auto* object = engine::GameObject::Create("Requests");
  return object->AddComponent<Runner>();
}

}  // namespace net_testing
