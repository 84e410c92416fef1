/*
 * Draws one frame from a sprite and an extra display pass, saves it as a PNG, then loads the file
 * again and compares pixels with what was drawn.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "RenderFixture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using render_test::RenderFixture;

class DisplayTest : public RenderFixture {};

TEST_F(DisplayTest, ScreenshotIsTheFrameAsDrawn) {
  WriteAsset("Art/Red.svg", render_test::SquareSvg("#ff0000"));
  auto* camera = MakeCamera(5.0f);
  auto* object = engine::GameObject::Create("Red");
  object->GetTransform().SetPosition({-6, 4, 0});  // near the top left corner
  object->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load("Art/Red"));
  // A pass above the scene draws over what the cameras drew.
  bool drew = false;
  display->AddPass(engine::Display::kScenePass + 1, [&](engine::RenderDevice& device) {
    // SDL counts rows from the top, so this box fills the top right corner, x 1270 to 1279 and y 0
    // to 9; the pixel tested at (1275, 5) lies inside it.
    SDL_Rect box{1270, 0, 10, 10};
    SDL_SetRenderDrawColor(device.sdl, 0, 0, 255, 255);
    SDL_RenderFillRect(device.sdl, &box);
    drew = true;
  });
  Step();
  ASSERT_TRUE(drew);
  auto path = DataDir() / "frame.png";
  ASSERT_TRUE(display->SaveScreenshot(path.string()));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  // RGBA32 fixes the byte order as red, green, blue, alpha, which the pixel helper below relies
  // on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgba->w, 1280);
  ASSERT_EQ(rgba->h, 720);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return render_test::Rgba{p[0], p[1], p[2], p[3]};
  };
  // The file's rows run from the top, as on screen.
  glm::vec3 s = camera->WorldToScreenPoint({-6, 4, 0});
  // World (-6, 4) is at screen (208, 648) with 72 pixels to a unit. Screen y counts up from the
  // bottom, so the file's row is 719 - 648 = 71.
  EXPECT_TRUE(render_test::IsRed(pixel(int(s.x), 719 - int(s.y))));
  EXPECT_TRUE(render_test::IsBlue(pixel(1275, 5)));
  EXPECT_TRUE(render_test::IsBlack(pixel(640, 360)));
  EXPECT_EQ(pixel(640, 360)[3], 255);
  SDL_FreeSurface(rgba);
}

}  // namespace
