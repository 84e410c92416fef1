/*
 * Gives each Object a slot in one program-wide table, reusing freed slots first, and raises the
 * slot's generation on destruction so that ids handed out earlier stop matching in Find.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  size_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  auto& reg = TheRegistry();
  uint32_t index;
  if (!reg.free.empty()) {
    index = reg.free.back();
    reg.free.pop_back();
  } else {
    index = static_cast<uint32_t>(reg.slots.size());
    reg.slots.push_back({});
  }
  reg.slots[index].object = this;
  _id = {index, reg.slots[index].generation};
  ++reg.live;
}

Object::~Object() {
  auto& reg = TheRegistry();
  Slot& slot = reg.slots[_id.index];
  slot.object = nullptr;
  // Generation 0 is the null id, so wrapping past 4294967295 goes to 1; otherwise Find would
  // reject the slot's next object.
  if (++slot.generation == 0) slot.generation = 1;
  reg.free.push_back(_id.index);
  --reg.live;
}

Object* Object::Find(ObjectId id) {
  if (id.generation == 0) return nullptr;
  auto& reg = TheRegistry();
  if (id.index >= reg.slots.size()) return nullptr;
  const Slot& slot = reg.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
  return TheRegistry().live;
}

}  // namespace engine
