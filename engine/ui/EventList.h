// A multicast list of handlers (a button's click list, a slider's value-changed list).
// Handlers run in the order they were added. Invoking walks a copy, so a handler may add,
// remove or clear handlers (a click that clears its own button's list is common).
// A handler may also destroy the list's owner at once: the rest of the list then does not run.
// Handlers must not capture raw pointers to things that can die before the list: capture a
// Handle and check it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;  // 0 is never handed out

  EventList() = default;
  // A copy has handlers of its own and a life of its own.
  EventList(const EventList& other) : _entries(other._entries), _nextId(other._nextId) {}
  EventList& operator=(const EventList& other) {
    _entries = other._entries;
    _nextId = other._nextId;
    return *this;
  }
  ~EventList() { *_alive = false; }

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
    std::shared_ptr<const bool> alive = _alive;
    for (const Entry& entry : copy) {
      if (!*alive) return;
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
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
