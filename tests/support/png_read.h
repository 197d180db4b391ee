// Reads back the 8-bit RGB and RGBA PNG files the tests compare with (the
// golden pictures, the shot writer's files), inflated by zlib, with any of
// the five row filters; the chunks' CRCs are checked on the way.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace png_read {

struct Image {
  int width = 0, height = 0;
  bool alpha = false;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, or 0xAARRGGBB with alpha; row 0 first
};

namespace detail {

inline uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Picks the neighbour closest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 15
// the estimate is 15, so c wins with distance 0.
inline int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The whole zlib stream, exactly `size` bytes of it; false on any fault.
inline bool Inflate(const std::vector<uint8_t>& z, std::size_t size, std::vector<uint8_t>& out) {
  out.assign(size, 0);
  uLongf got = static_cast<uLongf>(size);
  if (size == 0 || z.empty()) return false;
  return uncompress(out.data(), &got, z.data(), static_cast<uLong>(z.size())) == Z_OK && got == size;
}

}  // namespace detail

// The pixels of bytes; false when they are not an 8-bit RGB or RGBA PNG,
// not interlaced, that decodes whole.
inline bool Decode(const std::vector<uint8_t>& file, Image& image) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return false;
  std::vector<uint8_t> idat;
  bool header = false, end = false;
  for (std::size_t at = 8; at + 12 <= file.size() && !end;) {
    uint32_t len = detail::U32(&file[at]);
    if (len > file.size() - at - 12) return false;
    const uint8_t* data = &file[at + 8];
    if (detail::U32(data + len) != crc32(0, &file[at + 4], len + 4)) return false;
    std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    if (type == "IHDR") {
      if (len != 13 || data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) return false;
      image.width = static_cast<int>(detail::U32(data));
      image.height = static_cast<int>(detail::U32(data + 4));
      image.alpha = data[9] == 6;
      header = image.width > 0 && image.height > 0 && image.width <= 1 << 14 && image.height <= 1 << 14;
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + len);
    } else if (type == "IEND") {
      end = true;
    }
    at += 12 + len;
  }
  if (!header || !end) return false;
  const std::size_t bpp = image.alpha ? 4 : 3, stride = bpp * static_cast<std::size_t>(image.width);
  std::vector<uint8_t> raw;
  if (!detail::Inflate(idat, (stride + 1) * static_cast<std::size_t>(image.height), raw)) return false;
  std::vector<uint8_t> row(stride), prev(stride, 0);
  image.pixels.clear();
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* line = &raw[static_cast<std::size_t>(y) * (stride + 1)];
    int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      int a = i >= bpp ? row[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      int predictor = filter == 0   ? 0
                      : filter == 1 ? a
                      : filter == 2 ? b
                      : filter == 3 ? (a + b) / 2
                      : filter == 4 ? detail::Paeth(a, b, c)
                                    : -1;
      if (predictor < 0) return false;
      row[i] = static_cast<uint8_t>(line[1 + i] + predictor);
    }
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &row[bpp * static_cast<std::size_t>(x)];
      uint32_t v = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      if (image.alpha) v |= uint32_t(p[3]) << 24;
      image.pixels.push_back(v);
    }
    prev = row;
  }
  return true;
}

// False when the file is missing or does not decode.
inline bool Read(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(file, image);
}

}  // namespace png_read
