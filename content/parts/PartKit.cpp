/*
 * Supplies the steps from which the templates assemble a part: child pieces, sprites, shadow,
 * body, outline and sound. The helpers that add something return it, so a template can go on to
 * tune it, for instance by changing a body's damping after AddBody.
 */
#include "content/parts/PartKit.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/parts/BaseObject.h"
#include "src/parts/Shadow.h"

namespace mechanova::partkit {

engine::AudioMixerGroup* PartsMixerGroup() {
  engine::AudioMixer& mixer = engine::AudioMixer::Main();
  return &mixer.AddGroup("Parts", &mixer.Sound());
}

// The parent's layer is read here, at creation, so a template sets the root's layer before it adds
// children. A piece that needs another layer sets it afterwards, as the scissors' blades do.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          glm::vec3 localPosition) {
  auto* child = engine::GameObject::Create(name, &parent.GetScene());
  child->SetLayer(parent.Layer());
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(localPosition);
  return child;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const std::string& art,
                                  int sortingOrder) {
  // A bare name such as "Knot" becomes "Art/Parts/Knot", while "Art/Backgrounds/Wall" holds a
  // slash and is used as it stands.
  std::string path = art.find('/') == std::string::npos ? "Art/Parts/" + art : art;
  auto* renderer = object.AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(path));
  renderer->sortingOrder = sortingOrder;
  return renderer;
}

Shadow* AddShadow(engine::GameObject& object) {
  auto* shadow = object.AddComponent<Shadow>();
  shadow->_shadowColor = engine::Color::FromBytes(14, 24, 56, 60);
  return shadow;
}

engine::Rigidbody2D* AddBody(engine::GameObject& object, float mass) {
  auto* body = object.AddComponent<engine::Rigidbody2D>();
  // A static body does not move under forces or gravity, so mass, damping and gravity scale take
  // effect only once the body is made dynamic.
  body->SetBodyType(engine::RigidbodyType2D::Static);
  body->SetMass(mass);
  return body;
}

engine::PolygonCollider2D* AddPolygon(engine::GameObject& object, std::vector<glm::vec2> points) {
  auto* polygon = object.AddComponent<engine::PolygonCollider2D>();
  polygon->SetPoints(std::move(points));
  return polygon;
}

void SetSound(BaseObject& part, const std::string& clip, float volume) {
  part.ObjectSound = engine::AudioClip::Load(clip);
  part.ObjectSoundMixerGroup = PartsMixerGroup();
  part.SoundEffectVolume = volume;
}

}  // namespace mechanova::partkit
