#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace {

using render_test::IsBlack;
using render_test::IsBlue;
using render_test::IsRed;
using render_test::RenderFixture;
using render_test::Rgba;

// 8 x 8 texels: red on the left half and blue on the right, or red above and blue below.
std::shared_ptr<engine::Texture> SplitTexture(bool acrossSplit) {
  std::vector<uint8_t> pixels(8 * 8 * 4, 255);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool first = acrossSplit ? y < 4 : x < 4;
      uint8_t* p = &pixels[(y * 8 + x) * 4];
      p[0] = first ? 255 : 0;
      p[1] = 0;
      p[2] = first ? 0 : 255;
    }
  }
  return engine::Texture::FromPixels(8, 8, std::move(pixels), "Split");
}

class LineRendererTest : public RenderFixture {
 protected:
  engine::LineRenderer* MakeLine(std::vector<glm::vec3> points, float width) {
    auto* object = engine::GameObject::Create("Line");
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetPositions(std::move(points));
    line->SetWidth(width);
    return line;
  }

  // Red-to-blue changes met walking from `from` to `to` in world units.
  int RedToBlue(const engine::Camera& camera, glm::vec2 from, glm::vec2 to) {
    int changes = 0;
    bool wasRed = false;
    const int steps = 1000;
    for (int i = 0; i <= steps; ++i) {
      Rgba p = PixelAtWorld(camera, glm::mix(from, to, i / float(steps)));
      if (IsRed(p)) wasRed = true;
      if (IsBlue(p) && wasRed) {
        ++changes;
        wasRed = false;
      }
    }
    return changes;
  }
};

TEST_F(LineRendererTest, TextureRepeatsAsTheTilingSays) {
  auto* camera = MakeCamera(5.0f);
  struct Case {
    bool across;  // tiling y across the line, else tiling x along it
    float tiling;
    int repeats;
  };
  const Case cases[] = {
      {false, 1, 1},    {false, 3, 3}, {false, 8, 8}, {false, 0, 0},
      {false, 2.5f, 2}, {true, 1, 1},  {true, 2, 2},  {true, 0.95f, 1},
  };
  auto* line = MakeLine({{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}}, 2.0f);
  for (const auto& c : cases) {
    auto material = std::make_shared<engine::Material>("Split");
    material->mainTexture = SplitTexture(c.across);
    material->mainTextureScale = c.across ? glm::vec2(1, c.tiling) : glm::vec2(c.tiling, 1);
    line->SetSharedMaterial(material);
    Step();
    int found = c.across ? RedToBlue(*camera, {0, 0.98f}, {0, -0.98f})
                         : RedToBlue(*camera, {-3.98f, 0}, {3.98f, 0});
    EXPECT_EQ(found, c.repeats) << (c.across ? "across " : "along ") << c.tiling;
  }
  // Tiling 0 along the line shows the first column of texels everywhere.
  line->GetMaterial().mainTextureScale = {0, 1};
  line->GetMaterial().mainTexture = SplitTexture(false);
  Step();
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {3.5f, 0})));
}

TEST_F(LineRendererTest, WidthRunsFromStartToEndAndTheLineFollowsItsPoints) {
  auto* camera = MakeCamera(5.0f);
  auto* line = MakeLine({{-4, -2, 0}, {0, 2, 0}, {4, -2, 0}}, 0.5f);
  line->startColor = line->endColor = engine::Color::Red();
  line->startWidth = 0.2f;
  line->endWidth = 1.0f;
  Step();
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {0, 2})));            // the corner
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {-2, 0})));           // halfway up the first leg
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {0, 0})));          // inside the bend
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {3.5f, -1.1f})));     // the wide end
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {-3.6f, -1.0f})));  // the thin start
  engine::Bounds b = line->GetBounds();
  EXPECT_NEAR(b.Max().y, 2.5f, 1e-4f);
  EXPECT_NEAR(b.Min().x, -4.5f, 1e-4f);

  line->SetEnabled(false);
  Step();
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {0, 2})));
  // Fewer than two distinct points draw nothing (and do not fail).
  line->SetEnabled(true);
  line->SetPositions({{1, 1, 0}, {1, 1, 0}});
  Step();
  line->SetPositionCount(0);
  Step();
  EXPECT_TRUE(IsBlack(PixelAtWorld(*camera, {1, 1})));
}

TEST_F(LineRendererTest, ShadowLinePushedBackDrawsBehindItsLine) {
  auto* camera = MakeCamera(5.0f);
  // The shadow is made first and has the same sorting order; one unit further back it
  // must still be drawn first.
  auto* shadow = MakeLine({{-3.0f, -0.1f, 1}, {3.0f, -0.1f, 1}}, 0.5f);
  shadow->startColor = shadow->endColor = engine::Color::Blue();
  auto* line = MakeLine({{-3.1f, 0, 0}, {2.9f, 0, 0}}, 0.5f);
  line->startColor = line->endColor = engine::Color::Red();
  Step();
  EXPECT_TRUE(IsRed(PixelAtWorld(*camera, {0, 0})));
  EXPECT_TRUE(IsBlue(PixelAtWorld(*camera, {0, -0.3f})));
}

}  // namespace
