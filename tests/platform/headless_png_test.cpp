// The one PNG writer: its files read back pixel for pixel through zlib,
// deflated, and written beside their place and renamed onto it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backends/headless/png.h"
#include "tests/support/png_read.h"

namespace {

// Checks the PNG code from its checksums up to finished files. Encoded images go back through the
// tests' own decoder, so pixels, size and alpha are compared after a full round trip. The last
// test calls Write on a real folder and looks at what is left on disk after a refusal, a success
// and a failure.
TEST(HeadlessPng, KnownChecksums) {
  EXPECT_EQ(png::Crc32(reinterpret_cast<const uint8_t*>("IEND"), 4), 0xAE426082u);
  EXPECT_EQ(png::Crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(png::Adler32(reinterpret_cast<const uint8_t*>("Wikipedia"), 9), 0x11E60398u);
}

TEST(HeadlessPng, ImagesReadBackPixelForPixel) {
  struct Case {
    int width, height;
    png::Channels channels;
  };
  // Noise, so every byte of every filtered row counts; 640 x 350 is a shot.
  for (Case c :
       {Case{1, 1, png::Channels::Rgb}, Case{3, 2, png::Channels::Rgb}, Case{640, 350, png::Channels::Rgb},
        Case{1, 1, png::Channels::Rgba}, Case{17, 5, png::Channels::Rgba}}) {
    const bool alpha = c.channels == png::Channels::Rgba;
    std::vector<uint32_t> image(static_cast<std::size_t>(c.width) * c.height);
    // Multiplying by a large odd constant scatters the bits. Rgb pixels keep only their low 24
    // bits, since the comparison below covers whole words and three channels cannot carry the top
    // byte.
    for (std::size_t i = 0; i < image.size(); ++i)
      image[i] = static_cast<uint32_t>(i * 2654435761u) & (alpha ? 0xFFFFFFFFu : 0xFFFFFFu);
    png_read::Image back;
    ASSERT_TRUE(png_read::Decode(png::Encode(image.data(), c.width, c.height, c.channels), back))
        << c.width << "x" << c.height;
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_EQ(back.alpha, alpha);
    // Compared inside EXPECT_TRUE, so a failure does not try to print vectors of up to 224,000
    // pixels.
    EXPECT_TRUE(back.pixels == image) << c.width << "x" << c.height;
  }
}

TEST(HeadlessPng, AScreenOfFewColoursIsDeflated) {
  // Stored blocks hold the bytes uncompressed, so the size limit below could not be met.
  if (!png::Deflates()) GTEST_SKIP() << "built without zlib: stored blocks";
  // Grey with a white frame and a blue square: 672,000 bytes of pixels.
  std::vector<uint32_t> screen(640 * 350, 0xA8A8A8);
  for (int x = 0; x < 640; ++x) screen[x] = screen[349 * 640 + x] = 0xFFFFFF;
  for (int y = 100; y < 150; ++y)
    for (int x = 300; x < 350; ++x) screen[y * 640 + x] = 0x0000A8;
  EXPECT_LT(png::Encode(screen.data(), 640, 350).size(), 4000u);
}

TEST(HeadlessPng, WritingRefusesALinkAndLeavesNothingBeside) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("cf-png-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto target = dir / "elsewhere.txt", shot = dir / "shot.png";
  std::ofstream(target) << "keep me";
  std::filesystem::create_symlink(target, shot);
  const uint32_t pixel = 0x123456;
  std::string why;
  EXPECT_FALSE(png::Write(shot.string(), &pixel, 1, 1, why));
  EXPECT_EQ(why, "a link, which is never written through");
  EXPECT_TRUE(std::filesystem::is_symlink(shot));
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
  // Removes the link itself and not its target, which frees the name for an ordinary write.
  std::filesystem::remove(shot);
  ASSERT_TRUE(png::Write(shot.string(), &pixel, 1, 1, why)) << why;
  png_read::Image back;
  ASSERT_TRUE(png_read::Read(shot.string(), back));
  EXPECT_EQ(back.pixels, std::vector<uint32_t>{pixel});
  struct stat st {};
  ASSERT_EQ(::stat(shot.c_str(), &st), 0);
  // umask can only be read by setting it, so it is put back at once. With a mask of 022 the file
  // must come out as 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << "a new file's usual permissions";
  // The two entries are elsewhere.txt and shot.png.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "no temporary file left";
  // A folder that is not there: false, and nothing made.
  EXPECT_FALSE(png::Write((dir / "no" / "such.png").string(), &pixel, 1, 1, why));
  EXPECT_EQ(why, "No such file or directory");
  std::filesystem::remove_all(dir);
}

}  // namespace
