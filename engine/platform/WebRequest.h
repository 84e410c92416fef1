// HTTP transfers that never block a frame. A request is started with Send() and then looked at
// once per frame (IsDone polls the shared transfer engine, at most once per frame); the
// transfer itself runs inside libcurl, and its result is read on the main thread.
//
//   WebRequest request("GET", "https://example.org/api/x");
//   request.SetHeader("Accept", "application/json");
//   request.Send();
//   co_await WaitUntil([&] { return request.IsDone(); });
//
// A transfer that cannot connect within ConnectTimeoutMs, or that is not over within
// TimeoutMs, ends with a network error, so a dead server never leaves a request waiting.
// Destroying a request that is still running cancels it. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

struct WebResult {
  // The request reached the server and an answer came back, whatever its status.
  bool answered = false;
  long status = 0;  // 0 when no answer came
  std::string body;
  std::string error;  // the network error's text when not answered
};

class WebRequest {
 public:
  static constexpr long ConnectTimeoutMs = 10'000;
  static constexpr long TimeoutMs = 30'000;

  WebRequest(std::string method, std::string url);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // A name set twice keeps the later value.
  void SetHeader(const std::string& name, const std::string& value);
  void SetBody(std::string bytes);
  void Send();
  bool IsDone();
  const WebResult& Result() const { return _result; }

  // Certificates to trust for HTTPS besides the system's (a file of PEM certificates); empty:
  // the system's only. Process-wide, for a self-hosted server with its own certificate.
  static void SetCaFile(std::string path);
  static const std::string& CaFile();
  // Sleeps until some transfer has news or `ms` have passed: for a tool's loop that only
  // waits for answers, so it does not spin.
  static void WaitForActivity(int ms);

 private:
  friend class WebTransport;
  struct Transfer;
  void Finish(int curlCode);

  std::string _method;
  std::string _url;
  std::map<std::string, std::string> _headers;
  std::string _body;
  std::unique_ptr<Transfer> _transfer;
  bool _done = false;
  WebResult _result;
};

}  // namespace engine
