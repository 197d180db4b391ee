// Reads the 8-bit RGB PNG files that the golden pictures are kept in, as the
// shot writer makes them (stored blocks) or as an image tool squeezes them
// (fixed or dynamic Huffman blocks, any of the five row filters).
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace png_read {

namespace detail {

// Hands out the deflate stream's bits, lowest bit of each byte first. Bytes are loaded only when a
// request needs them, so fewer than 8 unread bits are left in buffer after a successful Get; the
// stored-block branch of Inflate relies on that. in is a reference, so the vector must outlive the
// reader.
struct Bits {
  const std::vector<uint8_t>& in;
  std::size_t pos = 0;
  uint32_t buffer = 0;
  int count = 0;
  bool bad = false;

  // Get(0) reads nothing and returns 0, which lets the extra-bit tables hold zeros. When the input
  // runs out it sets bad and returns 0, a value that can also be genuine, so callers have to look
  // at bad.
  int Get(int need) {
    uint32_t value = buffer;
    while (count < need) {
      if (pos >= in.size()) {
        bad = true;
        return 0;
      }
      value |= uint32_t(in[pos++]) << count;
      count += 8;
    }
    buffer = value >> need;
    count -= need;
    return static_cast<int>(value & ((1u << need) - 1));
  }
};

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Huffman {
  int counts[16] = {};
  std::vector<int> symbols;

  // Sorts the symbols by code length, then by value, leaving out those of length 0. Lengths {2, 1,
  // 0, 2} give offsets 0 for length 1 and 1 for length 2, so symbols starts 1, 0, 3, with the
  // codes 0, 10 and 11.
  Huffman(const int* lengths, int n) : symbols(n) {
    for (int i = 0; i < n; ++i) ++counts[lengths[i]];
    int offsets[16] = {};
    for (int len = 1; len < 15; ++len) offsets[len + 1] = offsets[len] + counts[len];
    for (int i = 0; i < n; ++i)
      if (lengths[i] != 0) symbols[offsets[lengths[i]]++] = i;
  }

  // Grows the code one bit at a time; first is the lowest code of the current length and index the
  // place of its symbol. With the lengths above, bits 1, 0 miss at length 1, then code 2 equals
  // first 2 and yields symbols[1], which is 0.
  int Decode(Bits& bits) const {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= bits.Get(1);
      int count = counts[len];
      if (code - count < first) return symbols[index + (code - first)];
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
      // The 0 that Get returns at the end of input may still complete a code and return above, so
      // callers test bad before they use the symbol.
      if (bits.bad) break;
    }
    bits.bad = true;
    return 0;
  }
};

inline bool InflateBlock(Bits& bits, std::vector<uint8_t>& out, const Huffman& lit, const Huffman& dist) {
  static const int kLenBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static const int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static const int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  for (;;) {
    int symbol = lit.Decode(bits);
    if (bits.bad) return false;
    if (symbol < 256) {
      out.push_back(static_cast<uint8_t>(symbol));
    } else if (symbol == 256) {
      return true;
    } else {
      symbol -= 257;
      // The fixed code also has symbols 286 and 287, which would index past the length tables.
      if (symbol >= 29) return false;
      // The stream holds the length's extra bits before the distance code, so these reads can't be
      // reordered.
      int length = kLenBase[symbol] + bits.Get(kLenExtra[symbol]);
      int d = dist.Decode(bits);
      if (bits.bad || d >= 30) return false;
      std::size_t distance = kDistBase[d] + bits.Get(kDistExtra[d]);
      // A copy can't reach back before the first output byte. out runs on across blocks, so a
      // distance may point into an earlier one.
      if (distance > out.size()) return false;
      // Copies byte by byte because the source may overlap what is being written: distance 1 with
      // length 5 repeats the last byte five times. The index moves on by itself as out grows.
      for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
  }
}

// The zlib stream of the image data; false on any fault.
inline bool Inflate(const std::vector<uint8_t>& zlib, std::vector<uint8_t>& out) {
  // Two header bytes and a four-byte trailer make 6 the least size. The low nibble 8 means
  // deflate, and the header read as one number must divide by 31: 0x78 0x01 is 30721, or 31 * 991.
  if (zlib.size() < 6 || (zlib[0] & 0x0F) != 8 || (zlib[0] * 256 + zlib[1]) % 31 != 0) return false;
  std::vector<uint8_t> body(zlib.begin() + 2, zlib.end());
  Bits bits{body};
  for (bool last = false; !last;) {
    last = bits.Get(1);
    int type = bits.Get(2);
    if (type == 0) {
      // Stored data starts on a byte boundary. The bits left over belong to the byte already
      // loaded, so dropping them leaves pos at the length field.
      bits.buffer = 0;
      bits.count = 0;
      if (bits.pos + 4 > body.size()) return false;
      unsigned len = body[bits.pos] | body[bits.pos + 1] << 8;
      // Steps over the two length bytes and the two that hold their complement.
      bits.pos += 4;
      if (bits.pos + len > body.size()) return false;
      out.insert(out.end(), body.begin() + bits.pos, body.begin() + bits.pos + len);
      bits.pos += len;
    } else if (type == 1) {
      int lengths[288];
      for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      int dist_lengths[30];
      for (int& l : dist_lengths) l = 5;
      if (!InflateBlock(bits, out, Huffman(lengths, 288), Huffman(dist_lengths, 30))) return false;
    } else if (type == 2) {
      // The three counts are read left to right, in stream order. Their largest values, 288 and
      // 32, add up to the 320 entries of lengths.
      int nlen = bits.Get(5) + 257, ndist = bits.Get(5) + 1, ncode = bits.Get(4) + 4;
      static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
      int code_lengths[19] = {};
      // Lengths come in kOrder, and those not sent stay 0: with ncode 4 only symbols 16, 17, 18
      // and 0 can get a code.
      for (int i = 0; i < ncode; ++i) code_lengths[kOrder[i]] = bits.Get(3);
      Huffman code(code_lengths, 19);
      int lengths[320] = {};
      // Literal and distance lengths form one run, so a repeat may cross from the first table into
      // the second; they are split only when the two codes are built.
      for (int i = 0; i < nlen + ndist;) {
        int symbol = code.Decode(bits);
        if (bits.bad) return false;
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        int repeat, value = 0;
        if (symbol == 16) {
          if (i == 0) return false;
          value = lengths[i - 1];
          repeat = 3 + bits.Get(2);
        } else if (symbol == 17) {
          repeat = 3 + bits.Get(3);
        } else {
          repeat = 11 + bits.Get(7);
        }
        // Checked before writing: with 258 lengths in all, a repeat of 11 at i = 250 would end at
        // 261 and is refused.
        if (i + repeat > nlen + ndist) return false;
        while (repeat--) lengths[i++] = value;
      }
      if (!InflateBlock(bits, out, Huffman(lengths, nlen), Huffman(lengths + nlen, ndist))) return false;
    } else {
      return false;
    }
    if (bits.bad) return false;
  }
  return true;
}

inline uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Picks the neighbour closest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 15
// the estimate is 15, so c wins with distance 0.
inline int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace detail

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, row 0 first
};

// False when the file is missing or is not an 8-bit RGB PNG that decodes.
inline bool Read(const std::string& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return false;
  std::vector<uint8_t> idat;
  bool header = false;
  // Each chunk has 12 bytes besides its data: length, type and checksum. Types not named below are
  // stepped over.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    uint32_t len = detail::U32(&file[at]);
    if (at + 12 + len > file.size()) return false;
    std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const uint8_t* data = &file[at + 8];
    if (type == "IHDR") {
      image.width = static_cast<int>(detail::U32(data));
      image.height = static_cast<int>(detail::U32(data + 4));
      if (data[8] != 8 || data[9] != 2 || data[12] != 0) return false;  // 8-bit RGB, not interlaced
      header = true;
    } else if (type == "IDAT") {
      // The zlib stream may be cut anywhere between IDAT chunks, so the pieces are joined before
      // inflating.
      idat.insert(idat.end(), data, data + len);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + len;
  }
  std::vector<uint8_t> raw;
  if (!header || !detail::Inflate(idat, raw)) return false;
  // Each row is stored with a filter byte in front: a width of 2 gives stride 6 and rows at 0, 7,
  // 14 and so on.
  const std::size_t stride = 3 * static_cast<std::size_t>(image.width);
  if (raw.size() < (stride + 1) * image.height) return false;
  // Row 0 has no row above it, so its filters see zeros in prev.
  std::vector<uint8_t> row(stride), prev(stride, 0);
  image.rgb.clear();
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* line = &raw[y * (stride + 1)];
    int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // a is the same channel one pixel to the left, b the one above, c above and to the left.
      // They come from decoded rows, not from line, so bytes must be handled in order.
      int a = i >= 3 ? row[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
      int predictor = filter == 0   ? 0
                      : filter == 1 ? a
                      : filter == 2 ? b
                      : filter == 3 ? (a + b) / 2
                      : filter == 4 ? detail::Paeth(a, b, c)
                                    : -1;
      if (predictor < 0) return false;
      // The sum wraps modulo 256, as the filters require: 200 + 100 is stored as 44.
      row[i] = static_cast<uint8_t>(line[1 + i] + predictor);
    }
    for (int x = 0; x < image.width; ++x)
      image.rgb.push_back(uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2]);
    prev = row;
  }
  return true;
}

}  // namespace png_read
