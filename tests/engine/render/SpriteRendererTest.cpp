/*
 * Each test builds a small scene, steps one frame and reads back the pixel under a world point, so
 * drawing is judged by its result and not by calls made. The fixture writes the SVG art first,
 * then a test makes a camera and its sprites. Changes to a sprite, transform, material or camera
 * are followed by another Step() before the pixels are read again. The last test needs no frame:
 * it compares material values directly.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using render_test::IsBlack;
using render_test::IsBlue;
using render_test::IsRed;
using render_test::RenderFixture;

class SpriteRendererTest : public RenderFixture {
 protected:
  // The files must exist before a test body calls MakeSprite, which loads them by the same path
  // without the .svg ending.
  SpriteRendererTest() {
    WriteAsset("Art/Red.svg", render_test::SquareSvg("#ff0000"));
    WriteAsset("Art/Blue.svg", render_test::SquareSvg("#0000ff"));
    WriteAsset("Art/Halves.svg", render_test::HalvesSvg());
  }

  // The path serves as both object name and sprite path. The returned pointer is for changing the
  // renderer; tests never delete it.
  engine::SpriteRenderer* MakeSprite(const std::string& path, glm::vec3 at, int order = 0) {
    auto* object = engine::GameObject::Create(path);
    object->GetTransform().SetPosition(at);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(path));
    renderer->sortingOrder = order;
    return renderer;
  }
};

TEST_F(SpriteRendererTest, SpriteColoursThePixelUnderItsWorldPoint) {
  auto* camera = MakeCamera(5.0f, {1, 1});
  // The camera is off the origin and the sprite off the camera's centre, so a mapping that ignored
  // either position would read the wrong pixel. The unit square spans x 1.5 to 2.5 and y 1 to 2.
  auto* red = MakeSprite("Art/Red", {2.0f, 1.5f, 0});
  ASSERT_NE(red->GetSprite(), nullptr);
  EXPECT_FLOAT_EQ(red->GetSprite()->Size().x, 1.0f);  // 100 SVG units are one world unit
  Step();
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {2.0f, 1.5f})));
  // Just inside the top right corner at (2.5, 2). The next two points lie 0.1 outside the right
  // and bottom edges.
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {2.4f, 1.9f})));
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {2.6f, 1.5f})));
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {2.0f, 0.9f})));
  engine::Bounds b = red->GetBounds();
  EXPECT_NEAR(b.Min().x, 1.5f, 1e-4f);
  EXPECT_NEAR(b.Max().y, 2.0f, 1e-4f);

  // Tint, alpha, switching off.
  red->color = {1, 1, 1, 0.5f};
  Step();
  auto half = PixelAtWorld(*camera, {2.0f, 1.5f});
  // Half alpha over the black background gives 0.5 * 255 = 127.5; the tolerance of 3 leaves room
  // for rounding.
  EXPECT_NEAR(half[0], 128, 3);
  red->SetEnabled(false);
  Step();
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {2.0f, 1.5f})));
}

TEST_F(SpriteRendererTest, HigherSortingOrderDrawsOverLower) {
  auto* camera = MakeCamera();
  auto* red = MakeSprite("Art/Red", {0, 0, 0}, 1);
  // Red covers x -0.5 to 0.5 and blue 0 to 1, so x = 0.25 lies in both and shows whichever was
  // drawn last.
  auto* blue = MakeSprite("Art/Blue", {0.5f, 0, 0}, 0);
  Step();
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {0.25f, 0})));
  blue->sortingOrder = 2;
  Step();
  EXPECT_TRUE(IsBlue(PixelAtWorld(*camera, {0.25f, 0})));
  // Equal orders: the nearer one (smaller z) is drawn last, whatever the creation order.
  red->sortingOrder = blue->sortingOrder = 0;
  red->GetTransform().SetPosition({0, 0, -1});
  Step();
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {0.25f, 0})));
  red->GetTransform().SetPosition({0, 0, 1});
  Step();
  EXPECT_TRUE(IsBlue(PixelAtWorld(*camera, {0.25f, 0})));
}

TEST_F(SpriteRendererTest, MirroredSpriteIsMirrored) {
  auto* camera = MakeCamera();
  auto* halves = MakeSprite("Art/Halves", {0, 0, 0});
  Step();
  // The unmirrored picture is red on the left and blue on the right. Without this baseline the
  // cases below could not tell mirrored from plain.
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {-0.5f, 0})));
  EXPECT_TRUE(IsBlue(PixelAtWorld(*camera, {0.5f, 0})));

  struct Case {
    glm::vec3 euler;
    glm::vec3 scale;
    bool flipX;
    // The expected outcome: true when blue should appear on the left.
    bool mirrored;
  };
  const Case cases[] = {
      {{0, 180, 0}, {1, 1, 1}, false, true},   // a flipped part
      {{0, 180, 30}, {1, 1, 1}, false, true},  // flipped and turned
      {{0, 0, 0}, {-1, 1, 1}, false, true},    // negative scale
      {{0, 0, 0}, {1, 1, 1}, true, true},      // the renderer's own flip
      {{0, 180, 0}, {1, 1, 1}, true, false},   // both cancel
      {{0, 0, 180}, {1, 1, 1}, false, true},   // half a turn looks mirrored in x too
  };
  for (const auto& c : cases) {
    // Rotation, scale and flip are all set on every pass, so nothing carries over from the case
    // before.
    halves->GetTransform().SetEulerAngles(c.euler);
    halves->GetTransform().SetLocalScale(c.scale);
    halves->flipX = c.flipX;
    Step();
    // What the player sees on the left of the centre.
    auto left = PixelAtWorld(*camera, {-0.5f, 0});
    if (c.euler.z == 30) {
      // Turned: read along the turned picture's own x axis instead.
      glm::vec2 axis(std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)));
      // The sample point becomes about (-0.43, -0.25), still half a unit from the centre.
      left = PixelAtWorld(*camera, -axis * 0.5f);
    }
    // Both colours are checked because a black or blended pixel is neither: it would fail one of
    // the two lines whatever the case expects.
    EXPECT_EQ(IsBlue(left), c.mirrored) << c.euler.y << " " << c.scale.x << " " << c.flipX;
    EXPECT_EQ(IsRed(left), !c.mirrored);
  }
}

TEST_F(SpriteRendererTest, BigAndSkewedPicturesDrawWhole) {
  // A screen-filling picture (the splash) and a picture sheared by a turned parent with an
  // uneven scale: both once tore or crashed in the software rasteriser.
  WriteAsset("Art/Wide.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='1920' height='1080'>"
             "<rect width='960' height='1080' fill='#ff0000'/>"
             "<rect x='960' width='960' height='1080' fill='#0000ff'/></svg>");
  // At 100 SVG units per world unit the picture is 19.2 by 10.8, so its half height equals the 5.4
  // given to the camera.
  auto* camera = MakeCamera(5.4f);
  auto* wide = MakeSprite("Art/Wide", {0, 0, 0});
  Step();
  // The points lie near the outer corners and near the seam at x = 0. Negating one, such as (-8,
  // 4.5) to (8, -4.5), lands in the blue half.
  for (glm::vec2 p :
       {glm::vec2(-8, 4.5f), glm::vec2(-8, -4.5f), glm::vec2(-1, 4), glm::vec2(-1, -4)}) {
    EXPECT_TRUE(IsRed(PixelAtWorld(*camera, p))) << p.x << "," << p.y;
    EXPECT_TRUE(IsBlue(PixelAtWorld(*camera, -p))) << -p.x << "," << -p.y;
  }
  auto* parent = engine::GameObject::Create("Parent");
  parent->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
  wide->GetTransform().SetParent(&parent->GetTransform(), false);
  wide->GetTransform().SetLocalScale({0.5f, 0.9f, 1.0f});
  // The turn sits between the child's scale and the parent's uneven one, which is what shears the
  // picture. Local (4, 0) scales to (2, 0), turns to about (1.53, 1.29) and is stretched to (3.06,
  // 1.29).
  wide->GetTransform().SetLocalEulerAngles({0, 0, 40});
  Step();
  glm::vec3 left = wide->GetTransform().TransformPoint({-4.0f, 0, 0});
  glm::vec3 right = wide->GetTransform().TransformPoint({4.0f, 0, 0});
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, left)));
  EXPECT_TRUE(IsBlue(PixelAtWorld(*camera, right)));
}

TEST_F(SpriteRendererTest, OutlineMaterialDrawsARingAroundTheShape) {
  auto* camera = MakeCamera(2.0f);  // 180 pixels per unit: the ring is several pixels wide
  auto outline = std::make_shared<engine::Material>("Outline", engine::Shader::SpriteOutline);
  outline->outlineColor = engine::Color::White();
  outline->outlineWidth = 0.05f;
  // The factory hands out the same shared object on each call, which the pointer comparison below
  // relies on.
  engine::Material::Register("Materials/TestOutline", [outline] { return outline; });
  auto* plain = MakeSprite("Art/Red", {-1.5f, 0, 0});
  auto* ringed = MakeSprite("Art/Red", {1.5f, 0, 0});
  ringed->SetSharedMaterial(engine::Material::Load("Materials/TestOutline"));
  ASSERT_EQ(ringed->SharedMaterial(), outline);
  Step();
  auto isLight = [](const render_test::Rgba& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  // Just outside each edge: the ring on the outlined one, nothing on the plain one.
  for (glm::vec2 off :
       {glm::vec2(0.525f, 0), glm::vec2(-0.525f, 0), glm::vec2(0, 0.525f), glm::vec2(0, -0.525f)}) {
    EXPECT_TRUE(isLight(PixelAtWorld(*camera, glm::vec2(1.5f, 0) + off))) << off.x << "," << off.y;
    EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, glm::vec2(-1.5f, 0) + off)));
  }
  // The inside stays the sprite's, and the ring stays thin.
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {1.5f, 0})));
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {1.5f + 0.45f, 0})));
  // 0.62 is past the ring's outer edge at 0.55, so a ring drawn too wide fails here.
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {1.5f + 0.62f, 0})));
  EXPECT_FALSE(plain->DrawMaterial());
  engine::Material::UnRegister("Materials/TestOutline");
}

TEST_F(SpriteRendererTest, CamerasDrawTheLayersTheySeeInDepthOrder) {
  auto* game = MakeCamera(5.0f, {0, 0}, "GameCamera");
  auto* ui = MakeCamera(5.0f, {0, 0}, "UICamera");
  ui->depth = 1;
  // Clearing depth alone keeps the colours the game camera has drawn; the red pixel checked below
  // depends on it.
  ui->clearFlags = engine::CameraClearFlags::Depth;
  constexpr int kUiLayer = 5;
  ui->cullingMask = engine::Camera::LayerMask({kUiLayer});
  // Complementary masks: no layer is drawn by both cameras.
  game->cullingMask = ~ui->cullingMask;
  // The sorting orders are set against the expected result, so only camera depth can put the
  // widget on top.
  auto* part = MakeSprite("Art/Red", {0, 0, 0}, 100);
  auto* widget = MakeSprite("Art/Blue", {0.5f, 0, 0}, -100);
  widget->GetGameObject().SetLayer(kUiLayer);
  Step();
  // The UI camera draws later, so its widget lies over the part whatever the orders.
  EXPECT_TRUE(IsBlue(PixelAtWorld(*game, {0.25f, 0})));
  EXPECT_TRUE(IsRed(PixelAtWorld(*game, {-0.25f, 0})));
  ui->SetEnabled(false);
  Step();
  EXPECT_TRUE(IsRed(PixelAtWorld(*game, {0.25f, 0})));
  // Only the widget covers x = 0.75, and the game camera's mask leaves its layer out.
  EXPECT_TRUE(IsBlack(PixelAtWorld(*game, {0.75f, 0})));
  (void)part;
}

TEST_F(SpriteRendererTest, OwnMaterialIsACopy) {
  auto shared = std::make_shared<engine::Material>("Rope");
  auto* a = MakeSprite("Art/Red", {0, 0, 0});
  auto* b = MakeSprite("Art/Red", {0, 0, 0});
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // GetMaterial() gives this renderer its own copy, so the write reaches neither the shared
  // material nor the other renderer.
  a->GetMaterial().mainTextureScale = {4, 1};
  EXPECT_EQ(b->DrawMaterial()->mainTextureScale.x, 1.0f);
  EXPECT_EQ(shared->mainTextureScale.x, 1.0f);
  EXPECT_EQ(a->DrawMaterial()->mainTextureScale.x, 4.0f);
  engine::Log::SetEcho(false);
  // A failed load returns null and logs the path. The log can still be searched while echo is off.
  EXPECT_EQ(engine::Material::Load("Materials/Nothing"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Materials/Nothing"));
  engine::Log::SetEcho(true);
}

}  // namespace
