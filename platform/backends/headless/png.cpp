#include "platform/backends/headless/png.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/files/plain_file.h"

#ifdef CODEFERRET_HAVE_ZLIB
#include <zlib.h>
#endif

namespace png {
namespace {

// Longest run one stored deflate block can hold.
constexpr std::size_t kStoredBlockMax = 65535;

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data, not the length.
  PutU32(out, Crc32(out.data() + type_at, out.size() - type_at));
}

// A zlib stream of stored blocks: header 78 01 (deflate, 32K window, no
// dictionary, check bits), the blocks, the Adler-32 of the data.
std::vector<uint8_t> Store(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  std::size_t at = 0;
  do {
    std::size_t len = std::min(kStoredBlockMax, raw.size() - at);
    bool last = at + len == raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 = stored
    z.push_back(static_cast<uint8_t>(len));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len));
    z.push_back(static_cast<uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + len));
    at += len;
  } while (at < raw.size());
  PutU32(z, Adler32(raw.data(), raw.size()));
  return z;
}

// The zlib stream of the filtered rows, deflated where zlib is at hand.
std::vector<uint8_t> Squeeze(const std::vector<uint8_t>& raw, Effort effort) {
#ifdef CODEFERRET_HAVE_ZLIB
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  const int level = effort == Effort::Highest ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION;
  if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level) == Z_OK) {
    z.resize(size);
    return z;
  }
#else
  (void)effort;
#endif
  return Store(raw);  // also when zlib runs out of memory: larger, but a picture
}

}  // namespace

uint32_t Crc32(const uint8_t* data, std::size_t size) {
  const auto& table = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const uint8_t* data, std::size_t size) {
  uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

bool Deflates() {
#ifdef CODEFERRET_HAVE_ZLIB
  return true;
#else
  return false;
#endif
}

std::vector<uint8_t> Encode(const uint32_t* pixels, int width, int height, Channels channels, Effort effort) {
  // Each row: filter byte 1 (each byte less the same byte of the pixel on its
  // left), then R G B (A) per pixel. The screens' long runs of one colour
  // become runs of zeros, which deflate to almost nothing.
  const bool alpha = channels == Channels::Rgba;
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + (alpha ? 4 : 3) * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(1);
    uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
      const uint32_t p =
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      for (int shift : {16, 8, 0, 24}) {
        if (shift == 24 && !alpha) break;
        raw.push_back(static_cast<uint8_t>((p >> shift) - (left >> shift)));
      }
      left = p;
    }
  }
  std::vector<uint8_t> z = Squeeze(raw, effort);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, static_cast<uint32_t>(width));
  PutU32(ihdr, static_cast<uint32_t>(height));
  // 8 bits a channel, truecolour (2) or with alpha (6), deflate, per-row filters, no interlace.
  ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
  PutChunk(out, "IHDR", ihdr);
  PutChunk(out, "IDAT", z);
  PutChunk(out, "IEND", {});
  return out;
}

bool Write(const std::string& path, const uint32_t* pixels, int width, int height, std::string& why,
           Channels channels, Effort effort) {
  std::vector<uint8_t> bytes = Encode(pixels, width, height, channels, effort);
  return plainfile::WriteOutput(path, std::string(bytes.begin(), bytes.end()), why);
}

}  // namespace png
