// A multicast list of handlers (a button's click list, a slider's value-changed list).
// Handlers run in the order they were added. Invoking walks a copy, so a handler may add,
// remove or clear handlers (a click that clears its own button's list is common).
// Handlers must not capture raw pointers to things that can die before the list: capture a
// Handle and check it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;  // 0 is never handed out

  Id Add(Handler handler) {
    if (!handler) return 0;
    Id id = ++_nextId;
    _entries.push_back({id, std::move(handler)});
    return id;
  }
  bool Remove(Id id) {
    return std::erase_if(_entries, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void Clear() { _entries.clear(); }
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  void Invoke(Args... args) const {
    std::vector<Entry> copy = _entries;
    for (const Entry& entry : copy) {
      if (IsStillListed(entry.id)) entry.handler(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  bool IsStillListed(Id id) const {
    for (const Entry& e : _entries) {
      if (e.id == id) return true;
    }
    return false;
  }

  std::vector<Entry> _entries;
  Id _nextId = 0;
};

}  // namespace engine
