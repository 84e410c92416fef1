/*
 * Runs HTTP requests side by side on one shared libcurl multi handle. Send configures an easy
 * handle and registers it with the transport; IsDone then drives the transport, which advances the
 * registered transfers and hands finished ones to Finish, where the result is filled in. Transfers
 * move only while something calls IsDone on an unfinished request, and one request's poll can
 * complete others. The transport holds plain pointers to requests, so the destructor must
 * unregister a request before its handle is freed.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <unordered_map>

#include "engine/scene/Time.h"

namespace engine {

// libcurl keeps pointers into this struct, so it stays on the heap at one address until the easy
// handle is gone.
struct WebRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string download;
  char errorText[CURL_ERROR_SIZE] = {};
};

// The one libcurl multi handle every request runs on, polled at most once per frame.
class WebTransport {
 public:
  static WebTransport& Instance() {
    static WebTransport transport;
    return transport;
  }

  void Add(WebRequest* request) {
    _running[request->_transfer->easy] = request;
    curl_multi_add_handle(_multi, request->_transfer->easy);
    _polledFrame = -1;  // let the new transfer start in this frame's poll
  }

  void Remove(WebRequest* request) {
    // A finished transfer has already left the map, so its handle is not removed a second time.
    if (_running.erase(request->_transfer->easy)) {
      curl_multi_remove_handle(_multi, request->_transfer->easy);
    }
  }

  void Poll() {
    int64_t frame = Time::FrameCount();
    // Frame 0 is exempt, so a loop that runs while the frame count stays at 0 still makes
    // progress.
    if (frame == _polledFrame && frame != 0) return;
    _polledFrame = frame;
    int stillRunning = 0;
    curl_multi_perform(_multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = _running.find(message->easy_handle);
      if (it == _running.end()) continue;
      WebRequest* request = it->second;
      _running.erase(it);
      curl_multi_remove_handle(_multi, message->easy_handle);
      request->Finish(message->data.result);
    }
  }

  // Only waits; the transfers move on at the next Poll.
  void Wait(int ms) {
    int numfds = 0;
    curl_multi_poll(_multi, nullptr, 0, ms, &numfds);
  }

 private:
  WebTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
  }
  ~WebTransport() {
    curl_multi_cleanup(_multi);
    curl_global_cleanup();
  }

  CURLM* _multi = nullptr;
  std::unordered_map<CURL*, WebRequest*> _running;
  int64_t _polledFrame = -1;
};

namespace {

std::string& CaFileSetting() {
  static std::string path;
  return path;
}

size_t AppendDownload(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  // A count other than the one given would make libcurl abort the transfer.
  return size * count;
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

WebRequest::~WebRequest() {
  if (!_transfer) return;
  WebTransport::Instance().Remove(this);
  curl_easy_cleanup(_transfer->easy);
  // The easy handle uses the header list, so the list is freed after it.
  curl_slist_free_all(_transfer->headers);
}

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
  _headers[name] = value;
}

void WebRequest::SetBody(std::string bytes) {
  _body = std::move(bytes);
}

void WebRequest::Send() {
  if (_transfer) return;
  auto& transport = WebTransport::Instance();  // initialises libcurl before the first handle
  _transfer = std::make_unique<Transfer>();
  CURL* easy = curl_easy_init();
  _transfer->easy = easy;
  // _transfer stays set, so IsDone is true at once and a second Send does nothing.
  if (!easy) {
    _done = true;
    _result.error = "could not create a transfer";
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMs);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendDownload);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &_transfer->download);
  // Only the web protocols: an address is outside input and must not reach files or mail.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  if (!CaFileSetting().empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, CaFileSetting().c_str());
  if (_method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
    // libcurl does not copy these bytes, so _body must stay unchanged until the transfer ends; the
    // explicit size lets them contain zeros.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _body.data());
  } else if (_method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _method.c_str());
  }
  for (const auto& [name, value] : _headers) {
    // "Name;" sends a header with an empty value; "Name:" would drop it.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    _transfer->headers = curl_slist_append(_transfer->headers, line.c_str());
  }
  // Only the caller's headers (and Host): no "Accept: */*" added, and no "Expect:
  // 100-continue" round trip before a body.
  _transfer->headers = curl_slist_append(_transfer->headers, "Accept:");
  _transfer->headers = curl_slist_append(_transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _transfer->headers);
  transport.Add(this);
}

bool WebRequest::IsDone() {
  if (!_done && _transfer) WebTransport::Instance().Poll();
  return _done;
}

// An HTTP error status still counts as answered: a 404 arrives here with CURLE_OK and keeps its
// body. On a network error the partial download is not passed on, yet a status may already be set
// if the connection broke midway.
void WebRequest::Finish(int code) {
  _done = true;
  long status = 0;
  curl_easy_getinfo(_transfer->easy, CURLINFO_RESPONSE_CODE, &status);
  _result.status = status;
  if (code != CURLE_OK) {
    _result.answered = false;
    // The buffer can be empty after a failure, so libcurl's general text for the code stands in.
    _result.error = _transfer->errorText[0] ? std::string(_transfer->errorText)
                                            : curl_easy_strerror(static_cast<CURLcode>(code));
    return;
  }
  _result.answered = true;
  _result.body = std::move(_transfer->download);
}

void WebRequest::SetCaFile(std::string path) {
  CaFileSetting() = std::move(path);
}
const std::string& WebRequest::CaFile() {
  return CaFileSetting();
}

void WebRequest::WaitForActivity(int ms) {
  WebTransport::Instance().Wait(ms);
}

}  // namespace engine
