// Pictures in memory for contact sheets: shrinking averages, pasting clips at every edge.
#include <gtest/gtest.h>

#include "engine/render/RgbaImage.h"

namespace engine {
namespace {

// Rows are stored one after another with four bytes to a pixel. Widening y first keeps the index
// arithmetic out of int.
const uint8_t* At(const RgbaImage& image, int x, int y) {
  return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
}

TEST(RgbaImage, HalvingAveragesEachBlockOfFour) {
  RgbaImage image(4, 2, Color::FromBytes(0, 0, 0));
  // The left block: two white pixels of four.
  for (int x : {0, 1}) {
    uint8_t* p = &image.pixels[static_cast<size_t>(x) * 4];
    p[0] = p[1] = p[2] = 255;
  }
  RgbaImage half = image.Resized(2, 1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // Two pixels of 255 and two of 0 average 127.5, which rounds up to 128.
  EXPECT_EQ(At(half, 0, 0)[0], 128);
  EXPECT_EQ(At(half, 1, 0)[0], 0);
  EXPECT_EQ(At(half, 1, 0)[3], 255);
}

TEST(RgbaImage, PastingAndCroppingClipToThePicture) {
  RgbaImage white(3, 3, Color::White());
  struct Case {
    int x, y;
    int whiteCount;
  };
  // At (-2, -2) just the last white pixel lands, on the sheet's first; at (2, 2) the first lands
  // on the last. At x = 3 or -5 the picture misses the sheet entirely.
  for (Case c : {Case{0, 0, 9}, Case{-2, -2, 1}, Case{3, 1, 0}, Case{2, 2, 1}, Case{-5, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
    RgbaImage sheet(3, 3, Color::FromBytes(0, 0, 0));
    sheet.Paste(white, c.x, c.y);
    int count = 0;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) count += At(sheet, x, y)[0] == 255;
    }
    EXPECT_EQ(count, c.whiteCount);
  }
  // From (2, 1) a 3 x 3 picture has one column and two rows left, so the 5 x 5 request shrinks to
  // 1 x 2.
  RgbaImage corner = white.Cropped(2, 1, 5, 5);
  EXPECT_EQ(corner.width, 1);
  EXPECT_EQ(corner.height, 2);
  EXPECT_TRUE(white.Cropped(4, 0, 2, 2).Empty());
}

TEST(RgbaImage, PixelsOfTheWrongSizeMakeAnEmptyPictureThatIsNotWritten) {
  // A 2 x 2 picture needs 2 x 2 x 4 = 16 bytes; three are given.
  RgbaImage wrong(2, 2, std::vector<uint8_t>(3));
  EXPECT_TRUE(wrong.Empty());
  std::string error;
  EXPECT_FALSE(wrong.SavePng("/tmp/never-written.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
