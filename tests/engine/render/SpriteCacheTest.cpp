/*
 * Follows drawings from SVG files through the two levels of the sprite cache, memory and disk.
 * Tests write SVG text into the fixture's asset folder, load it by name and read the counters to
 * learn which level answered. ClearMemory stands in for a restart: it drops the sprites in memory
 * but leaves the disk entries and the counters, so counts add up over a test. The remaining tests
 * cover damaged entries, the sizes drawings declare, files that cannot be used, and loading a
 * whole folder.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "RenderFixture.h"
#include "engine/platform/CommaLocale.h"
#include "engine/render/Sprite.h"

namespace {

namespace fs = std::filesystem;
using render_test::RenderFixture;

class SpriteCacheTest : public RenderFixture {
 protected:
  // The red channel alone tells the red drawing (255) from the green one (0).
  static uint8_t RedAtCentre(const engine::Sprite& sprite) {
    uint8_t p[4];
    sprite.GetTexture()->PixelAt(sprite.GetTexture()->Width() / 2,
                                 sprite.GetTexture()->Height() / 2, p);
    return p[0];
  }
  std::vector<fs::path> CacheFiles() const {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, a cache folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(engine::SpriteCache::DiskFolder(), ec)) {
      out.push_back(e.path());
    }
    return out;
  }
};

TEST_F(SpriteCacheTest, SecondStartReadsTheDiskCacheAndAnEditedFileIsRasterisedAgain) {
  WriteAsset("Art/Box.svg", render_test::SquareSvg("#ff0000", 200, 100));
  auto first = engine::Sprite::Load("Art/Box");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Box");
  // A hundred drawing units make one world unit, so 200 x 100 becomes 2 x 1, and at 150 pixels to
  // the unit the texture is 300 x 150.
  EXPECT_EQ(first->Size(), glm::vec2(2.0f, 1.0f));
  EXPECT_EQ(first->GetTexture()->Width(), 300);  // 150 pixels per world unit
  EXPECT_EQ(first->GetTexture()->Height(), 150);
  EXPECT_EQ(RedAtCentre(*first), 255);
  EXPECT_EQ(engine::SpriteCache::GetStats().rasterised, 1u);
  EXPECT_EQ(CacheFiles().size(), 1u);
  // In memory: the same sprite, with or without the extension.
  EXPECT_EQ(engine::Sprite::Load("Art/Box.svg"), first);
  EXPECT_EQ(engine::SpriteCache::GetStats().memoryHits, 1u);

  // A new process: nothing in memory, the pixels come from the disk.
  engine::SpriteCache::ClearMemory();
  auto second = engine::Sprite::Load("Art/Box");
  ASSERT_NE(second, nullptr);
  // The first sprite is still held here, so a different pointer proves that a new object was
  // built.
  EXPECT_NE(second, first);
  EXPECT_EQ(engine::SpriteCache::GetStats().diskHits, 1u);
  EXPECT_EQ(engine::SpriteCache::GetStats().rasterised, 1u);
  EXPECT_EQ(second->Size(), first->Size());
  EXPECT_EQ(second->GetTexture()->Pixels(), first->GetTexture()->Pixels());

  // The designer changes the drawing: it is rasterised again and the entry replaced.
  WriteAsset("Art/Box.svg", render_test::SquareSvg("#00ff00", 100, 100));
  // The new text is exactly as long as the old, so the file's size does not give the edit away.
  // Moving the time two seconds on makes it differ even where file times are coarse.
  fs::last_write_time(Assets() / "Art/Box.svg",
                      fs::last_write_time(Assets() / "Art/Box.svg") + std::chrono::seconds(2));
  engine::SpriteCache::ClearMemory();
  auto edited = engine::Sprite::Load("Art/Box");
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(engine::SpriteCache::GetStats().rasterised, 2u);
  EXPECT_EQ(edited->Size(), glm::vec2(1.0f, 1.0f));
  EXPECT_EQ(RedAtCentre(*edited), 0);
  // The edited drawing takes the old entry's place; a second file here would mean that stale
  // entries pile up.
  EXPECT_EQ(CacheFiles().size(), 1u);
  engine::SpriteCache::ClearMemory();
  engine::Sprite::Load("Art/Box");
  EXPECT_EQ(engine::SpriteCache::GetStats().diskHits, 2u);
}

TEST_F(SpriteCacheTest, DamagedCacheEntryIsAMissNotAFault) {
  WriteAsset("Art/Box.svg", render_test::SquareSvg("#ff0000"));
  ASSERT_NE(engine::Sprite::Load("Art/Box"), nullptr);
  auto files = CacheFiles();
  ASSERT_EQ(files.size(), 1u);
  // The three sizes are worked out before the first cut, so the half is half of the intact entry.
  // Each round's load has to write the entry again under the same name, or the next resize would
  // throw.
  for (auto size : {fs::file_size(files[0]) / 2, uintmax_t{3}, uintmax_t{0}}) {
    fs::resize_file(files[0], size);
    engine::SpriteCache::ClearMemory();
    auto again = engine::Sprite::Load("Art/Box");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RedAtCentre(*again), 255);
  }
  // One rasterising for the first load and one for each of the three damaged entries make four.
  EXPECT_EQ(engine::SpriteCache::GetStats().rasterised, 4u);
  EXPECT_EQ(engine::SpriteCache::GetStats().diskHits, 0u);
}

TEST_F(SpriteCacheTest, WorldSizeComesFromTheDrawingsOwnSize) {
  struct Case {
    const char* svg;
    glm::vec2 size;
  };
  // Sizes are in CSS pixels, 100 to a world unit: 1in is 96 pixels or 0.96, and 2.5mm is 2.5 x 96
  // / 25.4 = 9.44882 pixels. A missing height follows the viewBox's shape, 100 x 50 / 200 = 25,
  // and percentages fall back to the viewBox itself.
  const Case cases[] = {
      {"<svg xmlns='http://www.w3.org/2000/svg' width='50' height='25'/>", {0.5f, 0.25f}},
      {"<svg xmlns='http://www.w3.org/2000/svg' width='50px' height='1in'/>", {0.5f, 0.96f}},
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 150'/>", {3.0f, 1.5f}},
      {"<svg xmlns='http://www.w3.org/2000/svg' width='100' viewBox='0,0,200,50'/>", {1.0f, 0.25f}},
      {"<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%' viewBox='0 0 40 80'/>",
       {0.4f, 0.8f}},
      {"<svg xmlns='http://www.w3.org/2000/svg' width='50.5' height='2.5mm'/>",
       {0.505f, 0.0944882f}},
      {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 12.5 7.5'/>", {0.125f, 0.075f}},
  };
  // The counter runs on across both calls of check, so the second pass loads new names and has to
  // parse the numbers again instead of finding cached sprites.
  int i = 0;
  auto check = [&](const char* where) {
    for (const auto& c : cases) {
      std::string path = "Art/Size" + std::to_string(i++);
      WriteAsset(path + ".svg", c.svg);
      auto sprite = engine::Sprite::Load(path);
      ASSERT_NE(sprite, nullptr) << where << c.svg;
      EXPECT_NEAR(sprite->Size().x, c.size.x, 1e-4f) << where << c.svg;
      EXPECT_NEAR(sprite->Size().y, c.size.y, 1e-4f) << where << c.svg;
    }
  };
  check("");
  // A drawing's numbers have a dot whatever the player's locale.
  testing_locale::CommaLocale comma;
  // Without this check the second pass could succeed under a locale that writes a dot, proving
  // nothing about commas.
  ASSERT_TRUE(comma.Active()) << "no comma locale: install Debian's locales package";
  check("comma locale: ");
}

TEST_F(SpriteCacheTest, MissingOrUnreadableFilesGiveNoSprite) {
  engine::Log::SetEcho(false);
  EXPECT_EQ(engine::Sprite::Load("Art/Nothing"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Art/Nothing"));
  WriteAsset("Art/Broken.svg", "this is not a drawing");
  EXPECT_EQ(engine::Sprite::Load("Art/Broken"), nullptr);
  // With neither width and height nor a viewBox there is no size to work from, so the load fails
  // although the SVG is well formed.
  WriteAsset("Art/NoSize.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
  EXPECT_EQ(engine::Sprite::Load("Art/NoSize"), nullptr);
  EXPECT_EQ(engine::SpriteCache::GetStats().failures, 3u);
  engine::Log::SetEcho(true);
}

TEST_F(SpriteCacheTest, PreloadLoadsEveryDrawingOfAFolder) {
  WriteAsset("Art/A.svg", render_test::SquareSvg("#ff0000"));
  WriteAsset("Art/Sub/B.svg", render_test::SquareSvg("#00ff00"));
  WriteAsset("Art/notes.txt", "not art");
  // The list goes into subfolders, leaves out files that are not SVG, and gives names without the
  // extension, in the form that Sprite::Load takes.
  EXPECT_EQ(engine::SpriteCache::List("Art"), (std::vector<std::string>{"Art/A", "Art/Sub/B"}));
  EXPECT_EQ(engine::SpriteCache::Preload("Art"), 2u);
  EXPECT_EQ(engine::SpriteCache::GetStats().rasterised, 2u);
}

}  // namespace
