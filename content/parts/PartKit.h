// What the part templates share: the parts' mixer group, sprites at the parts' drawing
// order, the house shadow, bodies that stand still while the player builds, and the sound.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class AudioMixerGroup;
class GameObject;
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace mechanova {
class BaseObject;
class Shadow;
}  // namespace mechanova

namespace mechanova::partkit {

// Drawing orders: shadows keep the default 0, backgrounds lie below it.
inline constexpr int SceneryOrder = 5;
inline constexpr int PartOrder = 10;

// The parts' sounds play through "Parts", under the mixer's "Sound" group.
engine::AudioMixerGroup* PartsMixerGroup();

// A child object at a local position, on the parent's layer.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          glm::vec3 localPosition = glm::vec3(0.0f));
// A sprite of art "Art/Parts/<art>" (or a full art path when it holds a '/').
engine::SpriteRenderer* AddSprite(engine::GameObject& object, const std::string& art,
                                  int sortingOrder = PartOrder);
// The drop shadow in the house colour (deep blue at a fifth of full strength).
Shadow* AddShadow(engine::GameObject& object);
// A body as a part stands while building: static. Mass in kilograms.
engine::Rigidbody2D* AddBody(engine::GameObject& object, float mass = 1.0f);
engine::PolygonCollider2D* AddPolygon(engine::GameObject& object, std::vector<glm::vec2> points);
// The part's own sound, from the generated set, through the parts' group.
void SetSound(BaseObject& part, const std::string& clip, float volume = 1.0f);

}  // namespace mechanova::partkit
