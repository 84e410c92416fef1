// One answer of the web service, its body decoded as the record T when it holds one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace mechanova {

template <class T>
struct RestResponse {
  // The server answered (an HTTP error status included); false after a network error.
  bool IsSuccess = false;
  int64_t StatusCode = 0;
  std::optional<T> Data;
  std::string Text;
  std::map<std::string, std::string> Headers;  // not filled
};

}  // namespace mechanova
