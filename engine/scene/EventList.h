// The engine's one listener mechanism: a multicast list of handlers (a button's click list, a
// service's "gems changed" list, the language change).
//
//   class GemsView : public Component {
//     void Awake() override { _changed = wallet.gemsChanged.Listen([this](int) { Show(); }); }
//     Subscription _changed;  // unsubscribes when the view goes
//   };
//
// Listen hands back a token that keeps the handler listed for as long as it lives; moving it
// moves the subscription, destroying or resetting it unsubscribes, and it may outlive the list.
// Add/Remove by id remain for handlers that live as long as the list itself.
//
// Handlers run in the order they were added. Invoking walks a snapshot, so a handler may add,
// remove or clear handlers (a click that clears its own button's list is common); one added
// during an invocation runs from the next, one removed is not called afterwards. A handler may
// also destroy the list's owner at once: the rest of the list then does not run. Handlers must
// not capture raw pointers to things that can die before the list: capture a Handle and check
// it, or hold the token in the thing that dies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class ListenerList {
 public:
  virtual ~ListenerList() = default;
  virtual bool Remove(uint64_t id) = 0;
  virtual bool Has(uint64_t id) const = 0;
};
}  // namespace detail

// A handler's place on an EventList, held for as long as the handler should hear it.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept
      : _list(std::move(other._list)), _id(std::exchange(other._id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _list = std::move(other._list);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Unsubscribes now (nothing happens when already done or the list is gone).
  void Reset() {
    if (auto list = _list.lock(); list && _id != 0) list->Remove(_id);
    _list.reset();
    _id = 0;
  }
  // True while the handler is listed and its list exists.
  bool IsActive() const {
    auto list = _list.lock();
    return list && _id != 0 && list->Has(_id);
  }

 private:
  template <class... Args>
  friend class EventList;
  Subscription(std::weak_ptr<detail::ListenerList> list, uint64_t id)
      : _list(std::move(list)), _id(id) {}

  std::weak_ptr<detail::ListenerList> _list;
  uint64_t _id = 0;
};

// Tokens held together, all ending with their holder (a view that listens to several lists).
class Subscriptions {
 public:
  Subscriptions& operator+=(Subscription subscription) {
    _all.push_back(std::move(subscription));
    return *this;
  }
  void Clear() { _all.clear(); }
  size_t Count() const { return _all.size(); }

 private:
  std::vector<Subscription> _all;
};

template <class... Args>
class EventList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;  // 0 is never handed out

  EventList() = default;
  // A copy has handlers of its own and a life of its own; tokens stay with the original.
  EventList(const EventList& other) : _state(std::make_shared<State>(*other._state)) {
    _state->alive = true;
  }
  EventList& operator=(const EventList& other) {
    if (this != &other) {
      _state->entries = other._state->entries;
      _state->nextId = std::max(_state->nextId, other._state->nextId);
    }
    return *this;
  }
  ~EventList() { _state->alive = false; }

  // Listed until the token goes.
  Subscription Listen(Handler handler) {
    Id id = Add(std::move(handler));
    if (id == 0) return {};
    return Subscription(_state, id);
  }

  // Listed until Remove(id) or the list goes.
  Id Add(Handler handler) {
    if (!handler) return 0;
    Id id = ++_state->nextId;
    _state->entries.push_back({id, std::make_shared<const Handler>(std::move(handler))});
    return id;
  }
  bool Remove(Id id) { return _state->Remove(id); }
  void Clear() { _state->entries.clear(); }
  size_t Count() const { return _state->entries.size(); }
  bool Empty() const { return _state->entries.empty(); }

  void Invoke(Args... args) const {
    // The snapshot shares the handlers, so one that unsubscribes itself runs to its end.
    std::shared_ptr<State> state = _state;
    std::vector<Entry> snapshot = state->entries;
    for (const Entry& entry : snapshot) {
      if (!state->alive) return;
      if (state->Has(entry.id)) (*entry.handler)(args...);
    }
  }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<const Handler> handler;
  };
  struct State final : detail::ListenerList {
    std::vector<Entry> entries;
    Id nextId = 0;
    bool alive = true;

    bool Remove(uint64_t id) override {
      return std::erase_if(entries, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    bool Has(uint64_t id) const override {
      return std::any_of(entries.begin(), entries.end(),
                         [id](const Entry& e) { return e.id == id; });
    }
  };

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace engine
