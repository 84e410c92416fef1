/*
 * Registers one toolbox icon template per row of a table that pairs a catalogue key with a
 * picture. When a template is built, it sizes the picture to fit the icon square and adds a
 * ToolBoxItem carrying two paths made from the key: the part's template and the icon's own. The
 * key is therefore the link between catalogue, part and icon, and a catalogue row without an entry
 * here would name a toolbox template that this code does not register.
 */
#include <algorithm>
#include <string>

#include "content/parts/PartCatalogue.h"
#include "content/parts/PartTemplates.h"
#include "content/parts/PhysicsLayers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UISprite.h"
#include "src/controls/ToolBoxItem.h"

namespace mechanova::templates {

namespace {

// An icon fits a square of this many UI units, keeping the picture's shape.
constexpr float kIconSide = 96.0f;

struct Icon {
  const char* key;
  const char* art;
};

// The picture is chosen by hand because it often differs from the key: parts built of several
// sprites show one telling piece, such as the handle for the scissors, and level pieces made of
// the same tile share its picture.
constexpr Icon kIcons[] = {
    {keys::Ball, "Art/Parts/Ball"},
    {keys::FlaskGoal, "Art/Parts/FlaskGoal"},
    {keys::FlaskBonus, "Art/Parts/FlaskBonus"},
    {keys::FlaskFail, "Art/Parts/FlaskFail"},
    {keys::Chute, "Art/Parts/Chute"},
    {keys::Tube, "Art/Parts/Tube"},
    {keys::Trampoline, "Art/Parts/Trampoline"},
    {keys::Magnet, "Art/Parts/Magnet"},
    {keys::Wall, "Art/Backgrounds/Wall"},
    {keys::Block, "Art/Backgrounds/Wall"},
    {keys::Ground, "Art/Backgrounds/Ground"},
    {keys::Platform, "Art/Backgrounds/Ground"},
    {keys::PlatformShort, "Art/Backgrounds/Ground"},
    {keys::Roller, "Art/Parts/Roller"},
    {keys::Hamster, "Art/Parts/HamsterWheel"},
    {keys::Fan, "Art/Parts/FanBody"},
    {keys::Hook, "Art/Parts/Hook"},
    {keys::Balloon, "Art/Parts/Balloon"},
    {keys::Bellows, "Art/Parts/FurBody"},
    {keys::Scissors, "Art/Parts/ScissorsHandle"},
    {keys::Scales, "Art/Parts/ScalesArm"},
};

}  // namespace

void RegisterToolboxIcons() {
  for (const Icon& icon : kIcons) {
    // Copies made for the builder to capture by value, so that it does not depend on the loop
    // variable after this function has returned.
    std::string art = icon.art;
    std::string key = icon.key;
    engine::Templates::Register(std::string("Toolbox/") + icon.key,
                                [art, key](engine::GameObject& root) {
                                  auto* sprite = root.AddComponent<engine::UISprite>(art);
                                  // The full square is the fallback size when the sprite has no
                                  // picture to measure.
                                  glm::vec2 size{kIconSide, kIconSide};
                                  if (const auto& picture = sprite->GetSprite()) {
                                    glm::vec2 own = picture->Size();
                                    // Dividing by the longer side makes that side 96 and shrinks
                                    // the other in proportion: a picture of 2 x 0.5 gives a scale
                                    // of 48 and an icon of 96 x 24.
                                    float scale = kIconSide / std::max(own.x, own.y);
                                    size = own * scale;
                                  }
                                  // The cast drops any fraction, so a side may come out up to one
                                  // unit smaller than computed.
                                  sprite->width = static_cast<int>(size.x);
                                  sprite->height = static_cast<int>(size.y);
                                  // The icon is the toolbox's drag item for its part.
                                  root.SetLayer(layers::UI);
                                  root.AddComponent<engine::UIBoxCollider>();
                                  auto* item = root.AddComponent<ToolBoxItem>();
                                  // This must equal the path the part is registered under. The
                                  // constants in PartTemplates.h follow the same "Parts/" plus key
                                  // pattern, so changing one of them alone would break the drag
                                  // item.
                                  item->prefab = "Parts/" + key;
                                  item->iconTemplate = "Toolbox/" + key;
                                });
  }
}

}  // namespace mechanova::templates
