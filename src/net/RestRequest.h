// One request to the web service: its query parameters, the record sent as a POST body, and
// headers sent besides the client's defaults.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/core/ISerializer.h"

namespace mechanova {

class RestRequest {
 public:
  using HeaderMap = std::map<std::string, std::string>;
  // In insertion order: the query string keeps it.
  using ParamList = std::vector<std::pair<std::string, std::string>>;
  // Makes the body's text with the serializer it is given.
  using BodyWriter = std::function<std::string(const ISerializer&)>;

  RestRequest() = default;
  RestRequest(BodyWriter data, std::optional<HeaderMap> headers,
              std::optional<ParamList> queryParam)
      : Data(std::move(data)), Headers(std::move(headers)), QueryParams(std::move(queryParam)) {}

  // A body from a record, copied into the request.
  template <engine::Record T>
  static BodyWriter Body(T record) {
    return [record = std::move(record)](const ISerializer& serializer) {
      return serializer.Serialize(record);
    };
  }

  // Adding a name that is already there is a programming error.
  RestRequest& AddHeader(const std::string& key, const std::string& value) {
    if (!Headers) Headers.emplace();
    if (!Headers->emplace(key, value).second) {
      throw std::invalid_argument("header already added: " + key);
    }
    return *this;
  }
  RestRequest& AddParam(const std::string& key, const std::string& value) {
    if (!QueryParams) QueryParams.emplace();
    for (const auto& entry : *QueryParams) {
      if (entry.first == key) throw std::invalid_argument("parameter already added: " + key);
    }
    QueryParams->emplace_back(key, value);
    return *this;
  }

  // "?a=1&b=2", or "" without parameters. Names and values go in unescaped: callers pass
  // URL-safe text only.
  std::string GetQueryString() const {
    if (!QueryParams || QueryParams->empty()) return "";
    std::string query = "?";
    for (const auto& [name, value] : *QueryParams) query += name + "=" + value + "&";
    query.pop_back();
    return query;
  }

  BodyWriter Data;
  std::optional<HeaderMap> Headers;
  std::optional<ParamList> QueryParams;
};

}  // namespace mechanova
