// GetImage, PutImage and ImageSize.
#include <cstring>
#include <vector>

#include "tests/platform/graph_fixture.h"

namespace {

using GraphImageTest = GraphTest;

// A buffer of exactly the size ImageSize reports, so that the sanitizer
// catches any read or write past what the header allows.
std::vector<uint8_t> Grab(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> buffer(gfx::ImageSize(x1, y1, x2, y2));
  gfx::GetImage(x1, y1, x2, y2, buffer.data());
  return buffer;
}

void Paint(int x1, int y1, int x2, int y2, int color) {
  gfx::SetFillStyle(gfx::SolidFill, color);
  gfx::Bar(x1, y1, x2, y2);
}

TEST_F(GraphImageTest, BufferIsTwoSizeWordsThenOneBytePerPixel) {
  EXPECT_EQ(gfx::ImageSize(0, 0, 24, 18), 4u + 25 * 19);
  EXPECT_EQ(gfx::ImageSize(1, 1, 16, 16), 4u + 16 * 16);
  gfx::PutPixel(10, 20, 7);
  gfx::PutPixel(34, 38, 9);
  auto image = Grab(10, 20, 34, 38);
  uint16_t words[2];
  std::memcpy(words, image.data(), sizeof words);
  EXPECT_EQ(words[0], 24);
  EXPECT_EQ(words[1], 18);
  EXPECT_EQ(image[4], 7);
  EXPECT_EQ(image.back(), 9);
}

TEST_F(GraphImageTest, PutOperatorsCombineColourNumbers) {
  struct Case {
    int op;
    int result;  // screen 0b0110 (6) under picture 0b1100 (12)
  } cases[] = {
      {gfx::CopyPut, 12}, {gfx::XORPut, 10}, {gfx::OrPut, 14}, {gfx::AndPut, 4}, {gfx::NotPut, 3},
  };
  Paint(0, 0, 3, 3, 12);
  auto picture = Grab(0, 0, 3, 3);
  for (const Case& c : cases) {
    Paint(100, 100, 103, 103, 6);
    gfx::PutImage(100, 100, picture.data(), c.op);
    EXPECT_EQ(Count(100, 100, 103, 103, c.result), 16) << "op " << c.op;
    EXPECT_EQ(Px(104, 100), 0) << "op " << c.op;
  }
}

TEST_F(GraphImageTest, PicturesAreCutAtTheScreenEdgeAndPutBackExactly) {
  // The pointer's save-and-restore at the bottom-right corner: its 16 x 16
  // box runs past both edges.
  for (int y = 330; y < 350; ++y)
    for (int x = 620; x < 640; ++x) gfx::PutPixel(x, y, 2 + (x + 2 * y) % 13);
  auto before = ActivePage();
  auto saved = Grab(632, 340, 647, 355);
  Paint(600, 320, 639, 349, 1);
  gfx::PutImage(632, 340, saved.data(), gfx::CopyPut);
  for (int y = 340; y < 350; ++y)
    for (int x = 632; x < 640; ++x) EXPECT_EQ(Px(x, y), before[y * 640 + x]) << x << "," << y;
  EXPECT_EQ(Px(631, 345), 1) << "nothing outside the picture changes";
  EXPECT_EQ(Px(635, 339), 1);
  // A peg put so that it sticks out of the right and the left edge.
  Paint(0, 0, 24, 18, 4);
  auto peg = Grab(0, 0, 24, 18);
  gfx::ClearDevice();
  gfx::PutImage(630, 200, peg.data(), gfx::CopyPut);
  gfx::PutImage(-20, 200, peg.data(), gfx::OrPut);
  EXPECT_EQ(InkBox(0, 150, 639, 250), (Box{0, 200, 639, 218}));
  EXPECT_EQ(Count(0, 200, 639, 218, 4), (10 + 5) * 19);
}

TEST_F(GraphImageTest, CoordinatesAreViewportRelativeButTheViewportDoesNotCut) {
  Paint(50, 50, 59, 59, 11);
  gfx::SetViewPort(40, 40, 54, 54, true);
  auto picture = Grab(10, 10, 19, 19);
  gfx::PutImage(30, 10, picture.data(), gfx::CopyPut);  // wholly outside the viewport
  gfx::SetViewPort(0, 0, 639, 349, true);
  EXPECT_EQ(Count(70, 50, 79, 59, 11), 100);
}

}  // namespace
