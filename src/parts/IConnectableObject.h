// What a part that carries a rope or a belt offers: linking to a partner part (the link is
// built in its construction form), linking to any scene object while the connect handle is
// dragged, a partner remembered at load and linked once the part starts, the partner's
// identity for saving, and unlinking.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace mechanova {

class IConnectableObject {
 public:
  virtual ~IConnectableObject() = default;

  // Links this part to `other` and records it as the partner.
  virtual void Connect(IConnectableObject* other) = 0;
  // A construction-form link to any object (the handle's drag target); no partner recorded.
  virtual void Connect(engine::GameObject* target) = 0;
  // Remembers `target`; when this part starts it links to the part of the same kind on it.
  virtual void ConnectOnStart(engine::GameObject* target) = 0;
  // ObjectID of the partner, or "" when there is none.
  virtual std::string GetConnectedObjectID() = 0;
  // Removes the link and forgets the partner.
  virtual void Diconnect() = 0;
};

}  // namespace mechanova
