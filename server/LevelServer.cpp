/*
 * Serves the versioned store over HTTP or HTTPS, turning requests into ValueStore calls and
 * records into JSON. The constructor opens the store, picks the server type and registers the
 * routes; Bind must then succeed before Listen, which blocks until Stop. Each request first passes
 * the pre-routing handler, which checks the key header and the path, and then reaches Save, Load
 * or the listing. Exceptions thrown by a route become a 500 answer.
 */
#include "server/LevelServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

#include "server/ValueStore.h"

namespace mechanova::server {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
// Keys are short names ("L12"); a longer one is refused rather than stored.
constexpr size_t kMaxKeyBytes = 256;

nlohmann::json ToJson(const StoredValue& stored) {
  return {{"key", stored.key},
          {"value", stored.value},
          {"version", stored.version},
          {"maxVersion", stored.maxVersion}};
}

// Every JSON reply goes through here. The replace handler swaps invalid UTF-8 in stored text for
// the replacement character, where the default dump would throw.
void Answer(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJson);
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
  Answer(res, status, nlohmann::json{{"error", message}});
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool SameSecret(const std::string& given, const std::string& expected) {
  // Differing lengths set the result to unequal from the start, so the wrapped index below cannot
  // turn a repeated or shortened key into a match. `expected` must not be empty, because the
  // modulo would divide by zero; the caller checks that first.
  unsigned char difference = given.size() == expected.size() ? 0 : 1;
  for (size_t i = 0; i < given.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
  }
  return difference == 0;
}

}  // namespace

// Member order matters: `store` is built from `options`, and `http`, whose handlers capture
// `this`, is declared last so that it is destroyed first.
struct LevelServer::Impl {
  ServerOptions options;
  ValueStore store;
  std::unique_ptr<httplib::Server> http;

  explicit Impl(ServerOptions o) : options(std::move(o)), store(options.database) {
    // Either TLS path alone is an error, so a half-filled configuration stops the start instead of
    // falling back to plain HTTP.
    if (!options.tlsCert.empty() || !options.tlsKey.empty()) {
      if (options.tlsCert.empty() || options.tlsKey.empty()) {
        throw std::runtime_error("HTTPS needs both a certificate and its key");
      }
      auto https =
          std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
      // The SSL server reports an unusable certificate or key through is_valid rather than by
      // throwing, so it is turned into an exception here.
      if (!https->is_valid()) {
        throw std::runtime_error("cannot use the certificate " + options.tlsCert +
                                 " with the key " + options.tlsKey);
      }
      http = std::move(https);
    } else {
      http = std::make_unique<httplib::Server>();
    }
    // Idle connections are let go soon, so a stop is not held up long by them.
    http->set_keep_alive_timeout(1);
    // Room for a value at the limit even when every character of it is escaped in the JSON.
    http->set_payload_max_length(options.maxValueBytes * 6 + 4096);
    // Runs before route matching. Handled ends the request with the answer already set, while
    // Unhandled lets it go on to the routes below.
    http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      if (!options.apiKey.empty() && !SameSecret(req.get_header_value("ApiKey"), options.apiKey)) {
        Refuse(res, 401, "wrong or missing ApiKey");
        return httplib::Server::HandlerResponse::Handled;
      }
      // A key is one path segment: an escaped slash must not split it into another route.
      std::string target = req.target;
      // Lowercasing the copy catches both %2F and %2f with one search; the request itself keeps
      // its case.
      for (char& c : target) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (target.find("%2f") != std::string::npos) {
        Refuse(res, 404, "no such key or version");
        return httplib::Server::HandlerResponse::Handled;
      }
      return httplib::Server::HandlerResponse::Unhandled;
    });
    http->Post("/api//appdatas",
               [this](const httplib::Request& req, httplib::Response& res) { Save(req, res); });
    http->Get("/api//appdatas", [this](const httplib::Request&, httplib::Response& res) {
      nlohmann::json values = nlohmann::json::array();
      for (const auto& stored : store.LoadAll()) values.push_back(ToJson(stored));
      Answer(res, 200, nlohmann::json{{"values", values}});
    });
    // The key group excludes slashes, so this pattern cannot swallow a /version/ path. Passing -1
    // asks for the latest version.
    http->Get(R"(/api//appdatas/([^/]+))",
              [this](const httplib::Request& req, httplib::Response& res) {
                Load(req.matches[1], -1, res);
              });
    // At most 18 digits are accepted, which always fits in int64_t, so std::stoll cannot overflow.
    // A longer number matches no route.
    http->Get(R"(/api//appdatas/([^/]+)/version/(-?[0-9]{1,18}))",
              [this](const httplib::Request& req, httplib::Response& res) {
                int64_t version = std::stoll(req.matches[2]);
                // -1 is the one negative with a meaning; -2 and below get a 404 without touching
                // the store.
                if (version < -1) return Refuse(res, 404, "no such version");
                Load(req.matches[1], version, res);
              });
    // Catches a StoreError from any route, among others. The client gets a fixed text, not the
    // database's message.
    http->set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                   std::exception_ptr) { Refuse(res, 500, "the store failed"); });
  }

  void Save(const httplib::Request& req, httplib::Response& res) {
    // With exceptions turned off, malformed JSON yields a discarded value, which the next test
    // refuses with 400.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("key") ||
        !body["key"].is_string() || !body.contains("value") || !body["value"].is_string()) {
      return Refuse(res, 400, "the body is not {\"key\": text, \"value\": text}");
    }
    std::string key = body["key"];
    std::string value = body["value"];
    // A key with a slash could be saved but never fetched, since the GET routes take a key as one
    // path segment.
    if (key.empty() || key.size() > kMaxKeyBytes || key.find('/') != std::string::npos) {
      return Refuse(res, 400, "the key must be 1 to 256 bytes without a slash");
    }
    if (value.size() > options.maxValueBytes) {
      return Refuse(res, 413, "the value is over the size limit");
    }
    Answer(res, 200, ToJson(store.Save(key, value)));
  }

  // Shared by both GET routes. An unknown key and an unknown version give the same 404.
  void Load(const std::string& key, int64_t version, httplib::Response& res) {
    auto stored = store.Load(key, version);
    if (!stored) return Refuse(res, 404, "no such key or version");
    Answer(res, 200, ToJson(*stored));
  }
};

LevelServer::LevelServer(ServerOptions options)
    : _impl(std::make_unique<Impl>(std::move(options))) {}

// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
LevelServer::~LevelServer() = default;

int LevelServer::Bind() {
  const auto& o = _impl->options;
  // Port 0 leaves the choice to the system and returns the port it picked, so callers must use the
  // result rather than the option.
  if (o.port == 0) return _impl->http->bind_to_any_port(o.bind.c_str());
  return _impl->http->bind_to_port(o.bind.c_str(), o.port) ? o.port : -1;
}

bool LevelServer::Listen() {
  return _impl->http->listen_after_bind();
}

void LevelServer::Stop() {
  _impl->http->stop();
}

// The constructor refuses a lone certificate or key, so this agrees with the server type it chose.
bool LevelServer::IsHttps() const {
  return !_impl->options.tlsCert.empty() && !_impl->options.tlsKey.empty();
}

}  // namespace mechanova::server
