/*
 * Builds the controls a player constructs with, as objects added to a game scene that already has
 * its camera and play area. The world side comes first: trigger boxes that catch touches and the
 * free end of a link. The selection ring then takes that end and the background's box, and the
 * sliding toolbox panel is built last and handed to the ring. Along the way the game manager
 * receives its grid, arrow button and cell template path. Clicks reach the components through
 * handles that are checked on each click, so a click that outlives its target does nothing.
 */
#include "content/controls/ConstructionControls.h"

#include <string>

#include "content/parts/PhysicsLayers.h"
#include "content/scenes/GameScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/controls/CameraMovement.h"
#include "src/controls/ConstructionHistory.h"
#include "src/controls/FeedbackConnectControl.h"
#include "src/controls/FeedbackControl.h"
#include "src/controls/FeedbackHandles.h"
#include "src/controls/KeyboardShortcuts.h"
#include "src/controls/SlidePanel.h"
#include "src/controls/ToolBoxItem.h"
#include "src/controls/ToolBoxItemContainer.h"
#include "src/level/GameManager.h"

namespace mechanova {

namespace {

using engine::Color;
using engine::GameObject;

// Used both to register the template and to tell the manager which one to build its cells from, so
// the two can't drift apart.
constexpr const char* kCellTemplate = "Controls/ToolboxCell";
const Color kInk = Color::FromBytes(30, 42, 74);
const Color kPaper = Color::FromBytes(255, 251, 241);
// A pale red that still lets the white pictograms read.
const Color kForbidden = Color::FromBytes(255, 90, 110);

// Ring handles are drawn at 160 and shown at about 96 UI units before the ring's scale.
constexpr int kHandleSize = 96;
// Panel measures in UI units, on a screen taken as 1080 units high. The shut position, the arrow
// and the grid are all derived from them.
constexpr float kPanelWidth = 360.0f;
constexpr float kPanelHeight = 720.0f;
constexpr float kPanelY = -100.0f;
// How much of the shut panel peeks in at the left edge.
constexpr float kPanelPeek = 10.0f;
// Distance between cell centres. The slot picture is 150 wide, which leaves a gap of 20 between
// neighbours.
constexpr float kCellStep = 170.0f;
constexpr int kCellSlot = 150;

// Creates the object in the parent's own scene and on the UI layer. The position is set after
// parenting, so it is relative to the parent.
GameObject* UiChild(GameObject& parent, const std::string& name, glm::vec3 position) {
  GameObject* object = GameObject::Create(name, &parent.GetScene());
  object->SetLayer(kUiLayer);
  object->GetTransform().SetParent(&parent.GetTransform(), false);
  object->GetTransform().SetLocalPosition(position);
  return object;
}

// Depth orders overlapping pictures, so new ones must fit the scale used here: tray 5, slot 6,
// arrow 8, badge 12, its label 13, cell buttons 14, ring 50 and ring handles 51.
engine::UISprite* Picture(GameObject& object, const std::string& art, glm::ivec2 size, int depth) {
  auto* sprite = object.AddComponent<engine::UISprite>(art);
  sprite->width = size.x;
  sprite->height = size.y;
  sprite->depth = depth;
  return sprite;
}

// A ring handle: a button with its picture, taking touches over the picture.
GameObject* Handle(GameObject& ring, const std::string& name, const std::string& art,
                   glm::vec2 at) {
  GameObject* handle = UiChild(ring, name, {at, 0.0f});
  Picture(*handle, "Art/Controls/" + art, {kHandleSize, kHandleSize}, 51);
  handle->AddComponent<engine::UIBoxCollider>();
  auto* button = handle->AddComponent<engine::UIButton>();
  button->hover = Color::FromBytes(235, 235, 235);
  button->pressed = Color::FromBytes(200, 200, 200);
  return handle;
}

// Returns the free end of the connect handle's link.
GameObject* BuildWorldSurfaces(engine::Scene& scene, CameraMovement& camera) {
  // Stays null when the play area isn't found. Each of the three lookups is checked on its own, so
  // a scene lacking one object still gets the surfaces that hang on the others.
  GameObject* end = nullptr;
  GameObject* root = GameObject::Find(GameManager::GameRootName);
  GameObject* zone = GameObject::Find(GameManager::GameZoneName);
  GameObject* background = GameObject::Find("GameRoot/Background");

  if (background) {
    camera.sr = background->GetComponent<engine::SpriteRenderer>();
    // The fit sizes this box to the view: the area a dragged part is kept in.
    background->SetLayer(layers::IgnoreRaycast);
    // BuildRing looks this box up again as the ring's screen bounds, so it has to exist before the
    // ring is built.
    auto* box = background->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({20.0f, 10.25f});
    box->SetOffset({0.0f, -0.5f});
  }
  if (zone) {
    // Presses that reach no part land on the play area itself: empty ground.
    auto* ground = zone->AddComponent<engine::BoxCollider2D>();
    // A trigger, so that parts pass through it instead of resting on or bumping into a box that
    // covers the whole play area.
    ground->SetIsTrigger(true);
    ground->SetSize({400.0f, 400.0f});

    // The free end of a rope or belt pulled from the connect handle; Stop keeps it.
    end = GameObject::Create(GameManager::ConnectedTempName, &scene);
    end->GetTransform().SetParent(&zone->GetTransform(), false);
    end->SetLayer(layers::IgnoreRaycast);
    auto* body = end->AddComponent<engine::Rigidbody2D>();
    // Kinematic keeps gravity and contacts from moving the tip; its position comes from whoever
    // drags it.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* tip = end->AddComponent<engine::CircleCollider2D>();
    tip->SetRadius(0.1f);
    tip->SetIsTrigger(true);
    // Starts hidden, since there is no link to hold until one is pulled from the connect handle.
    end->SetActive(false);
  }
  if (root) {
    GameObject* surface = GameObject::Create(ToolBoxItem::DragDropSurfaceName, &scene);
    surface->GetTransform().SetParent(&root->GetTransform(), false);
    // In front of every part, so a dragged item finds it first.
    surface->GetTransform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    surface->AddComponent<DragDropSurface>();
    auto* box = surface->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({400.0f, 400.0f});
    // Off until it is needed: lying in front of the parts and 400 units wide, it would otherwise
    // be found before any part under a touch.
    box->SetEnabled(false);
  }
  return end;
}

// Builds the ring object with its handles and wires them to the ring component. The link end may
// be null and is passed on as it is.
FeedbackControl* BuildRing(GameObject& uiRoot, GameObject* linkEnd) {
  GameObject* object = UiChild(uiRoot, IFeedbackControl::ObjectName, {0.0f, 0.0f, 0.0f});
  auto* ring = object->AddComponent<FeedbackControl>();
  ring->ForbiddenPositionColor = kForbidden;
  GameObject* picture = UiChild(*object, "Ring", {0.0f, 0.0f, 0.0f});
  Picture(*picture, "Art/Controls/Ring", {240, 240}, 50);
  // The ring's box tells the camera where the ring is; it takes no touches.
  auto* area = object->AddComponent<engine::UIBoxCollider>();
  area->fitToWidget = false;
  // The handles are centred on the ring's radius and reach half their size beyond it, so the side
  // is the diameter plus one handle: a radius of 150 would give 300 + 96 = 396. fitToWidget is off
  // so that this size stands.
  area->size = glm::vec2(2.0f * ring->Radius + kHandleSize);
  area->SetEnabled(false);
  ring->RingArea = area;

  GameObject* move = Handle(*object, "ControlMove", "HandleMove", {0.0f, 0.0f});
  move->AddComponent<FeedbackMoveControl>();
  GameObject* rotate = Handle(*object, "ControlRotate", "HandleRotate", {0.0f, 0.0f});
  rotate->AddComponent<FeedbackRotateControl>();
  GameObject* connect = Handle(*object, "ControlConnect", "HandleConnect", {0.0f, 0.0f});
  auto* connector = connect->AddComponent<FeedbackConnectControl>();
  // The connect handle's ray looks at the parts and fan layers alone, so links, the drag bounds
  // and the link's own free end can't be picked as a target.
  connector->RayMask = layers::Bit(layers::Parts) | layers::Bit(layers::Fan);
  connector->ConnectableElementsColor = Color::FromBytes(150, 255, 170);
  connector->ConnectableTempObject = linkEnd;
  GameObject* turn = Handle(*object, "ControlTurn", "HandleFlip", {0.0f, 0.0f});
  GameObject* cart = Handle(*object, "ControlEditorCart", "HandleAddToToolbox", {0.0f, 0.0f});
  GameObject* remove = Handle(*object, "ControlDelete", "HandleDelete", {0.0f, -175.0f});

  // The click callbacks keep this handle rather than the raw pointer, because the buttons could
  // fire after the ring component is gone.
  engine::Handle<FeedbackControl> self(ring);
  turn->GetComponent<engine::UIButton>()->onClick.Add([self] {
    if (FeedbackControl* r = self.Get()) r->Turn();
  });
  cart->GetComponent<engine::UIButton>()->onClick.Add([self] {
    if (FeedbackControl* r = self.Get()) r->AddToCart();
  });
  remove->GetComponent<engine::UIButton>()->onClick.Add([self] {
    if (FeedbackControl* r = self.Get()) r->Delete();
  });
  ring->ControlMove = move;
  ring->ControlRotate = rotate;
  ring->ControlConnect = connect;
  ring->ControlTurn = turn;
  ring->ControlEditorCart = cart;
  ring->ControlDelete = remove;
  // Every handle except the move one starts hidden. This runs after the components and callbacks
  // are attached, so a handle is complete by the time it is shown.
  for (GameObject* handle : {rotate, connect, turn, cart, remove}) handle->SetActive(false);

  // Finds the box that BuildWorldSurfaces put on the background. Without a background the bounds
  // are left unset.
  if (GameObject* background = GameObject::Find("GameRoot/Background")) {
    ring->_screenBounds = background->GetComponent<engine::BoxCollider2D>();
  }
  object->AddComponent<KeyboardShortcuts>();
  return ring;
}

SlidePanel* BuildPanel(GameObject& uiRoot, GameManager& manager, CameraMovement* camera) {
  // Half the visible width in UI units, 540 being half the height of 1080. The casts keep the
  // division from dropping its fraction. The width is read once here, so the shut position belongs
  // to the screen shape at build time.
  const float halfWidth = 540.0f * static_cast<float>(engine::Screen::Width()) /
                          static_cast<float>(engine::Screen::Height());
  // Centre of the shut panel. At 1920 by 1080 the half width is 960, so this is -960 - 180 + 10 =
  // -1130; the panel's right edge then lies at -950, 10 units inside the screen.
  const float shutX = -halfWidth - kPanelWidth / 2.0f + kPanelPeek;
  // The panel slides along its parent's middle line; the parent sets the height it slides at.
  GameObject* anchor = UiChild(uiRoot, "ToolboxAnchor", {0.0f, kPanelY, 0.0f});
  GameObject* object = UiChild(*anchor, "Toolbox", {shutX, 0.0f, 0.0f});
  auto* tray = Picture(*object, "Art/Controls/PanelBackground",
                       {static_cast<int>(kPanelWidth), static_cast<int>(kPanelHeight)}, 5);
  tray->border = glm::vec4(48.0f);
  object->AddComponent<engine::UIBoxCollider>();
  auto* panel = object->AddComponent<SlidePanel>();
  panel->_cameraMovement = camera;
  auto* slide = object->AddComponent<engine::TweenPosition>();
  slide->duration = 0.3f;
  slide->method = engine::UITweener::Method::EaseOut;
  slide->from = {shutX, 0.0f, 0.0f};
  // The open position is measured from the shut one with the slide distance SlidePanel itself
  // defines, so the tween and the panel's own logic agree on how far it travels.
  slide->to = {shutX + SlidePanel::kSlideDistance, 0.0f, 0.0f};
  // Disabled, as the panel would otherwise slide open by itself as soon as the scene runs.
  slide->SetEnabled(false);
  panel->PanelTween = slide;

  // Centred 46 units beyond the panel's right edge, so it can be reached while the panel is shut.
  // At 1920 by 1080 its centre is then at -1130 + 226 = -904 and its left side at -954, just
  // inside the screen edge at -960.
  GameObject* arrow =
      UiChild(*object, "ButtonArrow", {kPanelWidth / 2.0f + 46.0f, kPanelHeight / 2.0f - 90.0f, 0});
  Picture(*arrow, "Art/Controls/PanelArrow", {100, 100}, 8);
  arrow->AddComponent<engine::UIBoxCollider>();
  auto* button = arrow->AddComponent<engine::UIButton>();
  engine::Handle<SlidePanel> self(panel);
  button->onClick.Add([self] {
    if (SlidePanel* p = self.Get()) p->Toggle();
  });
  arrow->AddComponent<ButtonArrowDrag>()->_slidePanel = panel;
  // Half a turn makes the arrow point the other way when the panel is open. It lasts as long as
  // the slide, so a change to one duration belongs in the other too.
  auto* turn = arrow->AddComponent<engine::TweenRotation>();
  turn->duration = 0.3f;
  turn->from = {0.0f, 0.0f, 0.0f};
  turn->to = {0.0f, 0.0f, 180.0f};
  turn->SetEnabled(false);
  panel->ButtonTween = turn;
  manager._buttonArrow = button;

  // Centre of the first cell: half a step left of the middle, which leaves room for a second
  // column at +85, and 20 units below the top edge, at 360 - 85 - 20 = 255.
  GameObject* list =
      UiChild(*object, "ToolboxGrid",
              {-kCellStep / 2.0f, kPanelHeight / 2.0f - kCellStep / 2.0f - 20.0f, 0});
  auto* grid = list->AddComponent<ToolBoxGrid>();
  grid->arrangement = engine::UIGrid::Arrangement::Vertical;
  grid->cellWidth = kCellStep;
  grid->cellHeight = kCellStep;
  // Four steps of 170 take 680 of the panel's 720 units, which leaves 20 at the top and 20 at the
  // bottom. A larger step or a fifth row would run out of the tray.
  grid->maxPerLine = 4;
  grid->hideInactive = true;
  manager.ScrollViewGrid = grid;
  manager.ItemsContainerPerfab = kCellTemplate;
  return panel;
}

// Fills in the root of a new toolbox cell whenever the template is built. The container component
// is added first because the buttons' callbacks need a handle to it.
void BuildCell(GameObject& root) {
  root.SetLayer(kUiLayer);
  auto* cell = root.AddComponent<ToolBoxItemContainer>();
  cell->cellWidth = kCellStep;
  cell->cellHeight = kCellStep;

  GameObject* slot = UiChild(root, "Slot", {0.0f, 0.0f, 0.0f});
  Picture(*slot, "Art/Controls/ToolboxCell", {kCellSlot, kCellSlot}, 6);
  cell->slot = slot;

  GameObject* badge = UiChild(root, "Badge", {56.0f, 56.0f, 0.0f});
  Picture(*badge, "Art/Controls/CountBadge", {60, 60}, 12);
  GameObject* count = UiChild(*badge, "Label", {0.0f, 1.0f, 0.0f});
  auto* label = count->AddComponent<engine::UILabel>("");
  label->width = 56;
  label->height = 48;
  label->fontSize = 36;
  label->depth = 13;
  label->color = kPaper;
  label->fontStyle = engine::UILabel::FontStyle::Bold;
  label->effectStyle = engine::UILabel::Effect::Outline;
  label->effectColor = kInk;
  label->effectDistance = {2.0f, 2.0f};

  engine::Handle<ToolBoxItemContainer> self(cell);
  // Makes one of the two count buttons. The click callback copies the handle and the flag, since
  // this lambda and its captured references are gone by the time anyone clicks.
  auto editorButton = [&](const char* name, const char* art, float x, bool plus) {
    GameObject* button = UiChild(root, name, {x, -58.0f, 0.0f});
    Picture(*button, std::string("Art/Controls/") + art, {52, 52}, 14);
    button->AddComponent<engine::UIBoxCollider>();
    button->AddComponent<engine::UIButton>()->onClick.Add([self, plus] {
      if (ToolBoxItemContainer* c = self.Get()) {
        if (plus) {
          c->IncreaseCount();
        } else {
          c->DecreaseCount();
        }
      }
    });
    return button;
  };
  // At 52 wide and 50 off the centre, the buttons span -76 to -24 and 24 to 76: they don't overlap
  // and end about level with the slot's sides.
  cell->buttonMinus = editorButton("ButtonMinus", "ButtonMinus", -50.0f, false);
  cell->buttonPlus = editorButton("ButtonPlus", "ButtonPlus", 50.0f, true);
}

}  // namespace

void RegisterConstructionControls() {
  engine::Templates::Register(kCellTemplate, BuildCell);
}

// The order matters: the template is registered before the manager is given its path, and the
// world surfaces are built before the ring that uses them.
void AddConstructionControls(engine::Scene& scene, GameManager& manager) {
  RegisterConstructionControls();
  CameraMovement* camera = nullptr;
  if (GameObject* cameraObject = GameObject::Find("GameCamera")) {
    camera = cameraObject->AddComponent<CameraMovement>();
  }
  GameObject* linkEnd = nullptr;
  // Without a game camera the world surfaces are skipped, and the ring and panel are still built,
  // with no link end and no camera to steer.
  if (camera) {
    linkEnd = BuildWorldSurfaces(scene, *camera);
    // What only marks an area (the free end of a link, the drag bounds) takes no touches.
    if (auto* events = camera->GetGameObject().GetComponent<engine::UICamera>()) {
      events->eventReceiverMask = engine::Physics2D::kDefaultRaycastLayers;
    }
  }
  GameObject& uiRoot = manager.GetGameObject();
  FeedbackControl* ring = BuildRing(uiRoot, linkEnd);
  // The panel is built after the ring, so the ring learns of it here.
  ring->TopPanel = BuildPanel(uiRoot, manager, camera);
  UiChild(uiRoot, "ConstructionHistory", {0.0f, 0.0f, 0.0f})->AddComponent<ConstructionHistory>();
}

}  // namespace mechanova
