/*
 * Fits the camera to the level, then pans and zooms it from touches, the mouse and calls by other
 * code. SetCameraSize picks the orthographic size that shows the whole play area and keeps it as
 * the zoom-out limit, so it has to run before the zoom handlers can use that limit. LateUpdate
 * passes each frame through the double tap, the one-finger pan, the pinch and the mouse in turn.
 * The gestures record where they began and work from that start, while shared flags keep them from
 * running into each other.
 */
#include "src/controls/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UICamera.h"
#include "src/controls/IFeedbackControl.h"

namespace mechanova {

namespace {

constexpr const char* kGameZoneName = "GameZone";

bool IsTouching(engine::TouchPhase phase) {
  return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved ||
         phase == engine::TouchPhase::Stationary;
}

glm::vec3 Flat(glm::vec2 p) {
  return {p.x, p.y, 0.0f};
}

engine::Bounds RendererBounds(const engine::GameObject& object) {
  auto* renderer = object.GetComponent<engine::Renderer>();
  return renderer ? renderer->GetBounds() : engine::Bounds{};
}

}  // namespace

CameraMovement::CameraMovement() {
  // The pan and the pinch read the frame after the parts and the ring have moved.
  SetExecutionOrder(200);
}

engine::Camera* CameraMovement::Cam() const {
  return GetComponent<engine::Camera>();
}

IFeedbackControl* CameraMovement::Ring() const {
  return IFeedbackControl::Find();
}

// The answer depends on where the camera stands and how far it is zoomed now, so two points may be
// compared only if both are converted under the same view. Callers use x and y alone or restore z
// themselves.
glm::vec3 CameraMovement::ScreenToWorld(glm::vec2 screen) const {
  engine::Camera* camera = Cam();
  return camera ? camera->ScreenToWorldPoint(Flat(screen)) : glm::vec3(0.0f);
}

// Skips the fit if SetCameraSize has already run, for instance on an earlier call from elsewhere.
void CameraMovement::Start() {
  if (!_fitted) SetCameraSize();
}

// ---------------------------------------------------------------- fitting

engine::Bounds CameraMovement::OrthographicBounds(glm::vec3 position) {
  // Looks the camera up by name, then takes the main one; with neither, size 5 at 16:9 gives a
  // view about 17.8 by 10.
  engine::Camera* camera = engine::Camera::Find("GameCamera");
  if (!camera) camera = engine::Camera::Main();
  const float size = camera ? camera->orthographicSize : 5.0f;
  const float aspect = camera ? camera->Aspect() : 16.0f / 9.0f;
  return engine::Bounds({position.x, position.y, 0.0f}, {aspect * 2.0f * size, 2.0f * size, 0.0f});
}

void CameraMovement::SetCameraSize() {
  engine::Camera* camera = Cam();
  if (!camera) return;
  _fitted = true;

  float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
  bool any = false;
  if (engine::GameObject* zone = engine::GameObject::Find(kGameZoneName)) {
    for (engine::Collider2D* collider : zone->GetComponentsInChildren<engine::Collider2D>()) {
      if (collider->GetGameObject().Name() == kGameZoneName) continue;
      const engine::Bounds b = collider->GetBounds();
      if (!any) {
        minX = b.Min().x, maxX = b.Max().x, minY = b.Min().y, maxY = b.Max().y;
        any = true;
      } else {
        minX = std::min(minX, b.Min().x), maxX = std::max(maxX, b.Max().x);
        minY = std::min(minY, b.Min().y), maxY = std::max(maxY, b.Max().y);
      }
    }
  }

  glm::vec2 own{20.0f, 11.25f};
  engine::SpriteRenderer* background = sr.Get();
  if (background && background->GetSprite()) own = background->GetSprite()->Size();
  const float bgW = own.x - Padding.x;
  const float bgH = own.y - Padding.y;

  // The farthest reach from the origin to either side, as the fitted area is centred there.
  // Content beyond the background widens the area with half a unit to spare: against a width of
  // 20, a reach of 12 gives 25, while a reach of 9 leaves 20.
  const float w = std::max(std::abs(minX), std::abs(maxX));
  const float h = std::max(std::abs(minY), std::abs(maxY));
  const float W = w > bgW / 2.0f ? (w + 0.5f) * 2.0f : bgW;
  const float H = h > bgH / 2.0f ? (h + 0.5f) * 2.0f : bgH;

  const float screenW = static_cast<float>(camera->PixelWidth());
  const float screenH = static_cast<float>(camera->PixelHeight());
  // The tighter direction decides, so the whole area shows. For 20 by 11.25, a 2000x1000 screen is
  // wider than the area and gets 5.625, a view of 22.5 by 11.25; a 1600x1200 screen gets 7.5, a
  // view of 20 by 15.
  camera->orthographicSize = screenW / screenH > W / H ? H / 2.0f : W * screenH / screenW / 2.0f;

  // Reads the camera's size, so it has to follow the assignment above.
  const engine::Bounds view = OrthographicBounds(GetTransform().Position());
  auto place = [](engine::GameObject* edge, glm::vec3 at) {
    if (edge) edge->GetTransform().SetPosition(at);
  };
  // Each edge object is pushed out by half its own extent, so that it touches the view from
  // outside.
  if (engine::GameObject* bottom = BottomOffeset.Get()) {
    place(bottom, {0.0f, view.Min().y - RendererBounds(*bottom).extents.y, 0.0f});
  }
  if (engine::GameObject* top = TopOffeset.Get()) {
    place(top, {0.0f, view.Max().y + RendererBounds(*top).extents.y, 0.0f});
  }
  // The names are the scene's: the "right" object sits at the left edge and the other way.
  if (engine::GameObject* right = Rightffeset.Get()) {
    place(right, {view.Min().x - RendererBounds(*right).extents.x, 0.0f, 0.0f});
  }
  if (engine::GameObject* left = LeftOffeset.Get()) {
    place(left, {view.Max().x + RendererBounds(*left).extents.x, 0.0f, 0.0f});
  }

  const glm::vec3 areaCentre =
      (background ? background->GetTransform().Position() : glm::vec3(0.0f)) +
      glm::vec3(0.0f, -0.5f, 0.0f);
  // One unit shorter than the view and half a unit lower, which takes the strip off the top alone:
  // a view from -6 to 6 leaves -6 to 5 when the background is at the origin.
  _backgroundArea =
      engine::Bounds({areaCentre.x, areaCentre.y, 0.0f}, {view.Size().x, view.Size().y - 1.0f, 0});
  if (background) {
    if (auto* box = background->GetGameObject().GetComponent<engine::BoxCollider2D>()) {
      box->SetSize({view.Size().x, view.Size().y - 1.0f});
      box->SetOffset({0.0f, -0.5f});
    }
  }
  for (engine::GameObject* edge : {TopOffeset.Get(), BottomOffeset.Get()}) {
    if (edge) edge->GetTransform().SetLocalScale({view.Size().x * 100.0f, 650.0f, 1.0f});
  }
  // The names run against the sizes: _minZoom is the largest orthographic size, the view furthest
  // out, and _maxZoom the smallest.
  _minZoom = camera->orthographicSize;
}

engine::Bounds CameraMovement::BackgroundArea() const {
  engine::SpriteRenderer* background = sr.Get();
  if (background) {
    if (auto* box = background->GetGameObject().GetComponent<engine::BoxCollider2D>()) {
      return box->GetBounds();
    }
  }
  return _backgroundArea;
}

// ---------------------------------------------------------------- moves

void CameraMovement::MoveToCenter() {
  MoveTo(glm::vec3(0.0f));
}

void CameraMovement::MoveTo(glm::vec3 position) {
  const float z = GetTransform().Position().z;
  engine::TweenPosition::Begin(GetGameObject(), kMoveSeconds, {position.x, position.y, z});
}

void CameraMovement::ZoomOut() {
  StartCoroutine(ZoomRoutine(this, false));
}

// Each frame closes the fraction k of what is left, and k grows with the time run. With frames of
// 0.1 s, a size going from 10 to 5 passes 9.5, 8.6 and 7.52; after a second k is 1 and the goal is
// reached. The component can go while the routine waits, so the handle is read again after every
// wait.
engine::Routine CameraMovement::ZoomRoutine(engine::Handle<CameraMovement> self, bool zoomIn) {
  if (!self) co_return;
  self->_isCorountineZoom = true;
  float t = 0.0f;
  while (true) {
    CameraMovement* movement = self.Get();
    engine::Camera* camera = movement ? movement->Cam() : nullptr;
    if (!camera) co_return;
    const float goal = zoomIn ? movement->_maxZoom : movement->_minZoom;
    // A view already at its goal ends the routine at once, so zooming out from there does not
    // recentre it.
    if (zoomIn ? camera->orthographicSize <= goal : camera->orthographicSize >= goal) break;
    t += engine::Time::DeltaTime();
    co_await engine::NextFrame();
    movement = self.Get();
    camera = movement ? movement->Cam() : nullptr;
    if (!camera) co_return;
    const float k = std::min(t, 1.0f);
    camera->orthographicSize += (goal - camera->orthographicSize) * k;
    // Zooming out also brings the view back to the middle.
    if (!zoomIn) {
      glm::vec3 p = movement->GetTransform().Position();
      p.x -= p.x * k;
      p.y -= p.y * k;
      movement->GetTransform().SetPosition(p);
    }
  }
  if (CameraMovement* movement = self.Get()) movement->_isCorountineZoom = false;
}

// Takes screen points and scrolls towards each edge they pass; the top reacts early, above about
// 952 on a screen 1000 high. The result is true when the camera moved, or when the points reach
// beyond the background area.
bool CameraMovement::MoveCameraInBounds(glm::vec3 pointMax, glm::vec3 pointMin,
                                        glm::vec3 /*offset*/) {
  engine::Camera* camera = Cam();
  if (!camera) return false;
  const float dt = engine::Time::DeltaTime();
  const float screenW = static_cast<float>(camera->PixelWidth());
  const float screenH = static_cast<float>(camera->PixelHeight());
  bool moved = false;
  const glm::vec3 before = GetTransform().Position();
  auto move = [&](glm::vec3 by) {
    GetTransform().SetPosition(GetTransform().Position() + by);
    moved = true;
  };
  if (pointMin.x < 0.0f) move({-kScrollSpeed * dt, 0.0f, 0.0f});
  if (pointMax.x > screenW) move({kScrollSpeed * dt, 0.0f, 0.0f});
  if (pointMin.y < 0.0f) move({0.0f, -kScrollSpeed * dt, 0.0f});
  if (pointMax.y * 1.05f > screenH) move({0.0f, kScrollSpeed * dt, 0.0f});
  // The scroll, like every other move, never shows what lies beyond the background.
  if (moved) ClampCameraPosition();
  // Compared after the clamp, which may have undone the whole scroll.
  if (moved && GetTransform().Position() != before) return true;

  const engine::Bounds area = BackgroundArea();
  const glm::vec3 lo = camera->WorldToScreenPoint(area.Min());
  const glm::vec3 hi = camera->WorldToScreenPoint(area.Max());
  return hi.x < pointMax.x || lo.x > pointMin.x || lo.y > pointMin.y || hi.y < pointMax.y;
}

float CameraMovement::GetScaleFactor(glm::vec2 position1, glm::vec2 position2,
                                     glm::vec2 oldPosition1, glm::vec2 oldPosition2) {
  const float now = glm::distance(position1, position2);
  const float before = glm::distance(oldPosition1, oldPosition2);
  // Guards both the division here and the one by the scale in HandlePinch.
  if (now == 0.0f || before == 0.0f) return 1.0f;
  return now / before;
}

bool CameraMovement::IsCameraOutBounds(glm::vec3 position) const {
  engine::SpriteRenderer* background = sr.Get();
  if (!background) return false;
  const engine::Bounds view = OrthographicBounds(position);
  const engine::Bounds bg = background->GetBounds();
  return view.Min().x < bg.Min().x || view.Max().x > bg.Max().x || view.Min().y < bg.Min().y ||
         view.Max().y > bg.Max().y;
}

// Keeps the view's half size inside limits counted from the world origin, not from the
// background's position. With a sprite 11.25 high and a size of 4, y stays between -1.625 and
// 1.625.
void CameraMovement::ClampCameraPosition() {
  engine::Camera* camera = Cam();
  engine::SpriteRenderer* background = sr.Get();
  if (!camera || !background || !background->GetSprite()) return;
  const float a = camera->orthographicSize;
  const float k = a * camera->Aspect();
  const glm::vec2 own = background->GetSprite()->Size();
  const glm::vec3 drawn = background->GetBounds().Size();
  glm::vec3 p = GetTransform().Position();
  auto clamp = [](float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
  };
  p.x = clamp(p.x, k - own.x / 2.0f, drawn.x / 2.0f - k);
  p.y = clamp(p.y, a - own.y / 2.0f, own.y / 2.0f - a);
  GetTransform().SetPosition(p);
}

// ---------------------------------------------------------------- touches

void CameraMovement::DismissRing() {
  IFeedbackControl* ring = Ring();
  if (ring && !ring->IsForbiddenPosition()) ring->Deactivate();
}

// The pan runs before the pinch, and each clears the other's flag when its finger count applies.
// The mouse comes last, since the wheel must see whether a pinch is on.
void CameraMovement::LateUpdate() {
  if (!CanDrag) return;
  HandleDoubleTap();
  HandleOneFingerPan();
  HandlePinch();
  HandleMouse();
}

void CameraMovement::HandleDoubleTap() {
  // The tap count stays above 1 while the finger is down, so the running flag keeps further
  // routines from starting.
  if (_isCorountineZoom || engine::Input::TouchCount() != 1) return;
  if (engine::Input::GetTouch(0).tapCount <= 1) return;
  engine::Camera* camera = Cam();
  if (!camera) return;
  DismissRing();
  // Any view not yet at the closest size zooms in; only from there does a double tap zoom out.
  if (camera->orthographicSize > _maxZoom) {
    StartCoroutine(ZoomRoutine(this, true));
  } else {
    StartCoroutine(ZoomRoutine(this, false));
  }
}

void CameraMovement::HandleOneFingerPan() {
  IFeedbackControl* ring = Ring();
  const bool ringShown = ring && ring->IsActive();
  if (engine::Input::TouchCount() != 1 || ringShown) {
    IsDrag = false;
    return;
  }
  IsZoom = false;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (!IsTouching(touch.phase)) {
    IsDrag = false;
    return;
  }
  // Both points are converted under the present view, so the camera's own shift cancels out. A
  // finger that went from world x 1 to 3 puts the camera 2 to the left of its start, and the
  // ground follows the finger.
  if (IsDrag) {
    const glm::vec3 now = ScreenToWorld(touch.position);
    const glm::vec3 then = ScreenToWorld(_initialTouchPosition);
    glm::vec3 next = _initialCameraPosition;
    next.x -= now.x - then.x;
    next.y -= now.y - then.y;
    next.z = GetTransform().Position().z;
    // A step past the background ends the drag and is not applied; the next frame may begin a new
    // one from the finger's present place.
    if (IsCameraOutBounds(next)) {
      IsDrag = false;
    } else {
      GetTransform().SetPosition(next);
    }
    return;
  }
  // Not tied to the Began phase, so the finger left over from a pinch starts a fresh pan without a
  // jump.
  engine::GameObject* hovered = engine::UICamera::HoveredObject();
  if (hovered && hovered->Name() == kGameZoneName) {
    _initialTouchPosition = Flat(touch.position);
    _initialCameraPosition = GetTransform().Position();
    IsDrag = true;
  }
}

void CameraMovement::HandlePinch() {
  if (engine::Input::TouchCount() != 2) {
    IsZoom = false;
    return;
  }
  IsDrag = false;
  engine::Camera* camera = Cam();
  if (!camera) return;
  const glm::vec2 p0 = engine::Input::GetTouch(0).position;
  const glm::vec2 p1 = engine::Input::GetTouch(1).position;
  // The first frame with two fingers only records the start; later frames measure against it.
  if (!IsZoom) {
    _initialTouch0Position = Flat(p0);
    _initialTouch1Position = Flat(p1);
    _initialCameraPosition = GetTransform().Position();
    _initialOrthographicSize = camera->orthographicSize;
    _initialMidPointScreen = Flat((p0 + p1) * 0.5f);
    DismissRing();
    IsZoom = true;
    return;
  }
  const float scale =
      GetScaleFactor(p0, p1, glm::vec2(_initialTouch0Position), glm::vec2(_initialTouch1Position));
  // Read before the new size is set, as `b` is read after it: a - b is the shift this size change
  // gives the starting midpoint, and m - b is the fingers' travel at the new size. Fingers twice
  // as far apart halve the starting size.
  const glm::vec3 a = ScreenToWorld(glm::vec2(_initialMidPointScreen));
  const float n = _initialOrthographicSize / scale;
  if (n > _minZoom || n < _maxZoom) {
    // Beyond a limit the pinch snaps there and starts afresh from the clamped view.
    camera->orthographicSize = n > _minZoom ? _minZoom : _maxZoom;
    IsZoom = false;
    ClampCameraPosition();
    return;
  }
  camera->orthographicSize = n;
  const glm::vec3 b = ScreenToWorld(glm::vec2(_initialMidPointScreen));
  const glm::vec3 m = ScreenToWorld((p0 + p1) * 0.5f);
  glm::vec3 next = _initialCameraPosition - (m - b) + (a - b);
  next.z = _initialCameraPosition.z;
  GetTransform().SetPosition(next);
  ClampCameraPosition();
}

void CameraMovement::HandleMouse() {
  if (engine::UICamera::IsDisabled) {
    _isMousePan = false;
    return;
  }
  engine::Camera* camera = Cam();
  if (!camera) return;
  const glm::vec2 pointer(engine::Input::MousePosition());

  const float wheel = engine::Input::MouseScrollDelta().y;
  if (wheel != 0.0f && !_isCorountineZoom && !IsZoom) {
    // Zoom about the pointer: the world point under it stays under it.
    const glm::vec3 before = ScreenToWorld(pointer);
    // A positive scroll of kWheelNotchesPerDoubling gives exp2(-1), half the size; the same amount
    // backwards doubles it. At a limit the size stays put, so both readings agree and the camera
    // does not shift.
    const float factor = std::exp2(-wheel / kWheelNotchesPerDoubling);
    camera->orthographicSize =
        std::min(std::max(camera->orthographicSize * factor, _maxZoom), _minZoom);
    const glm::vec3 after = ScreenToWorld(pointer);
    glm::vec3 p = GetTransform().Position();
    p.x += before.x - after.x;
    p.y += before.y - after.y;
    GetTransform().SetPosition(p);
    ClampCameraPosition();
  }

  for (int button : {1, 2}) {
    // The first button to go down owns the pan; pressing the other one meanwhile does not move its
    // start.
    if (!engine::Input::GetMouseButtonDown(button) || _isMousePan) continue;
    engine::GameObject* under = engine::UICamera::Raycast(pointer);
    if (under && under->Name() == kGameZoneName) {
      _isMousePan = true;
      _mousePanStart = pointer;
      _mousePanCamera = GetTransform().Position();
    }
  }
  if (!_isMousePan) return;
  // Letting go of one button keeps the pan alive while the other is held.
  if (!engine::Input::GetMouseButton(1) && !engine::Input::GetMouseButton(2)) {
    _isMousePan = false;
    return;
  }
  // Works like the finger pan, but a step past the edge is clamped and the pan goes on.
  const glm::vec3 now = ScreenToWorld(pointer);
  const glm::vec3 then = ScreenToWorld(_mousePanStart);
  glm::vec3 next = _mousePanCamera;
  next.x -= now.x - then.x;
  next.y -= now.y - then.y;
  next.z = GetTransform().Position().z;
  GetTransform().SetPosition(next);
  ClampCameraPosition();
}

}  // namespace mechanova
