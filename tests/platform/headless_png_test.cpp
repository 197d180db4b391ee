// The shot writer: the files it makes are read back here by a decoder of the
// test's own (chunk CRCs, stored deflate blocks, Adler-32, the pixels).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/backends/headless/png.h"

namespace {

uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Bit by bit, not by table, so the writer's table is checked too.
uint32_t SlowCrc(const uint8_t* p, std::size_t n) {
  uint32_t c = 0xFFFFFFFF;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// Decodes what Encode writes; fails the test on any fault found on the way.
std::vector<uint32_t> Decode(const std::vector<uint8_t>& file, int& width, int& height, int& blocks) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  EXPECT_EQ(std::memcmp(file.data(), kSignature, 8), 0);
  std::vector<uint8_t> idat;
  std::vector<std::string> order;
  std::size_t at = 8;
  while (at + 12 <= file.size()) {
    uint32_t len = U32(&file[at]);
    std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const uint8_t* data = &file[at + 8];
    EXPECT_EQ(U32(data + len), SlowCrc(&file[at + 4], len + 4)) << type;
    order.push_back(type);
    if (type == "IHDR") {
      width = static_cast<int>(U32(data));
      height = static_cast<int>(U32(data + 4));
      EXPECT_EQ(std::vector<uint8_t>(data + 8, data + 13), (std::vector<uint8_t>{8, 2, 0, 0, 0}));
    }
    if (type == "IDAT") idat.insert(idat.end(), data, data + len);
    at += 12 + len;
  }
  EXPECT_EQ(at, file.size());
  EXPECT_EQ(order, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  EXPECT_EQ((idat[0] * 256 + idat[1]) % 31, 0);  // zlib header check bits
  EXPECT_EQ(idat[0] & 0x0F, 8);                  // deflate
  std::vector<uint8_t> raw;
  std::size_t p = 2;
  blocks = 0;
  for (bool last = false; !last && p + 5 <= idat.size();) {
    last = idat[p] & 1;
    EXPECT_EQ(idat[p] >> 1, 0) << "stored block";
    unsigned len = idat[p + 1] | idat[p + 2] << 8;
    unsigned nlen = idat[p + 3] | idat[p + 4] << 8;
    EXPECT_EQ(len ^ 0xFFFF, nlen);
    raw.insert(raw.end(), idat.begin() + p + 5, idat.begin() + p + 5 + len);
    p += 5 + len;
    ++blocks;
  }
  EXPECT_EQ(p + 4, idat.size());
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(U32(&idat[p]), b << 16 | a);

  std::vector<uint32_t> pixels;
  std::size_t row = 1 + 3 * static_cast<std::size_t>(width);
  EXPECT_EQ(raw.size(), row * height);
  for (int y = 0; y < height && raw.size() == row * height; ++y) {
    EXPECT_EQ(raw[y * row], 0) << "filter of row " << y;
    for (int x = 0; x < width; ++x) {
      const uint8_t* px = &raw[y * row + 1 + 3 * x];
      pixels.push_back(uint32_t(px[0]) << 16 | px[1] << 8 | px[2]);
    }
  }
  return pixels;
}

TEST(HeadlessPng, KnownChecksums) {
  EXPECT_EQ(png::Crc32(reinterpret_cast<const uint8_t*>("IEND"), 4), 0xAE426082u);
  EXPECT_EQ(png::Crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(png::Adler32(reinterpret_cast<const uint8_t*>("Wikipedia"), 9), 0x11E60398u);
}

TEST(HeadlessPng, ImagesReadBackPixelForPixel) {
  struct Case {
    int width, height, blocks;
  };
  // 200 x 120 needs 72120 bytes of scanlines: two stored blocks. 640 x 350 is a shot.
  for (Case c : {Case{1, 1, 1}, Case{3, 2, 1}, Case{200, 120, 2}, Case{640, 350, 11}}) {
    std::vector<uint32_t> image(static_cast<std::size_t>(c.width) * c.height);
    for (std::size_t i = 0; i < image.size(); ++i)
      image[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    int width = 0, height = 0, blocks = 0;
    std::vector<uint32_t> back = Decode(png::Encode(image.data(), c.width, c.height), width, height, blocks);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(blocks, c.blocks) << c.width << "x" << c.height;
    EXPECT_TRUE(back == image) << c.width << "x" << c.height;
  }
}

}  // namespace
