// Every live instance of a kind (renderers, touch areas), in creation order, for the loops
// that walk them all each frame. Registering and leaving are cheap even with thousands alive,
// as when Stop tears down and rebuilds a play area: leaving finds its place by serial number
// (creation order) and leaves a hole, which the next All() closes in one pass.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class InstanceRegistry {
 public:
  // `serial` must grow with every instance registered.
  void Add(T* item, uint64_t serial) {
    _items.push_back(item);
    _serials.push_back(serial);
  }
  void Remove(const T* item, uint64_t serial) {
    auto it = std::lower_bound(_serials.begin(), _serials.end(), serial);
    size_t i = static_cast<size_t>(it - _serials.begin());
    if (i < _items.size() && _items[i] == item) {
      _items[i] = nullptr;
      ++_holes;
      return;
    }
    // Not where its serial says (never expected): fall back to a search.
    auto found = std::find(_items.begin(), _items.end(), item);
    if (found != _items.end()) {
      *found = nullptr;
      ++_holes;
    }
  }
  // Without holes when returned; an instance that leaves while the caller walks the list
  // becomes a null entry, so walkers skip nulls.
  const std::vector<T*>& All() {
    if (_holes > 0) {
      size_t out = 0;
      for (size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]) continue;
        _items[out] = _items[i];
        _serials[out] = _serials[i];
        ++out;
      }
      _items.resize(out);
      _serials.resize(out);
      _holes = 0;
    }
    return _items;
  }

 private:
  std::vector<T*> _items;
  std::vector<uint64_t> _serials;
  size_t _holes = 0;
};

}  // namespace engine
