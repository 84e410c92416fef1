// Requests to one web service with JSON bodies. Each request runs as a routine on the owner's
// component and waits across frames for its transfer, so nothing blocks and every callback
// runs on the main thread, exactly once per request (also after a network error) unless the
// component goes first. Requests started together run at the same time.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/WebRequest.h"
#include "engine/scene/Component.h"
#include "src/core/JsonSerializer.h"
#include "src/net/RestRequest.h"
#include "src/net/RestResponse.h"

namespace mechanova {

class RestClient {
 public:
  RestClient(engine::Component* corountiner, std::string baseUrl)
      : _corountiner(corountiner), _baseUrl(std::move(baseUrl)) {}

  void AddDefaultHeaders(const std::string& key, const std::string& value) {
    if (!DefaultHeaders) DefaultHeaders.emplace();
    (*DefaultHeaders)[key] = value;
  }

  // The slash goes between base and action whatever the action begins with.
  std::string Address(const std::string& action, const RestRequest& request) const {
    return _baseUrl + "/" + action + request.GetQueryString();
  }

  template <engine::Record TResult>
  void Get(const std::string& action, const RestRequest& request,
           std::function<void(RestResponse<TResult>)> callback) {
    Start<TResult>("GET", action, request, std::move(callback));
  }

  template <engine::Record TResult>
  void Post(const std::string& action, const RestRequest& request,
            std::function<void(RestResponse<TResult>)> callback) {
    Start<TResult>("POST", action, request, std::move(callback));
  }

  std::optional<std::map<std::string, std::string>> DefaultHeaders;

 private:
  template <engine::Record TResult>
  void Start(const char* method, const std::string& action, const RestRequest& request,
             std::function<void(RestResponse<TResult>)> callback) {
    auto web = std::make_unique<engine::WebRequest>(method, Address(action, request));
    if (DefaultHeaders) {
      for (const auto& [name, value] : *DefaultHeaders) web->SetHeader(name, value);
    }
    if (request.Headers) {
      for (const auto& [name, value] : *request.Headers) web->SetHeader(name, value);
    }
    if (std::string(method) == "POST" && request.Data) web->SetBody(request.Data(_jsonSerializer));
    auto finish = [callback = std::move(callback)](const engine::WebResult& result) {
      if (callback) callback(MakeResponse<TResult>(result));
    };
    Run(std::move(web), std::move(finish));
  }

  template <engine::Record TResult>
  static RestResponse<TResult> MakeResponse(const engine::WebResult& result) {
    RestResponse<TResult> response;
    response.StatusCode = result.status;
    if (!result.answered) {
      LogNetworkError(result.error);
      return response;
    }
    response.Text = result.body;
    try {
      response.Data = JsonSerializer().Deserialize<TResult>(response.Text);
    } catch (const std::exception&) {
      // Not JSON of the record: the caller sees no Data, as documented.
    }
    response.IsSuccess = true;
    return response;
  }

  static void LogNetworkError(const std::string& text);
  // Sends the request on the routine runner; without one (it is gone) nothing happens.
  void Run(std::unique_ptr<engine::WebRequest> web,
           std::function<void(const engine::WebResult&)> finish);

  engine::Handle<engine::Component> _corountiner;
  std::string _baseUrl;
  JsonSerializer _jsonSerializer;
};

}  // namespace mechanova
