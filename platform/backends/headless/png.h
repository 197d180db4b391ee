// A small PNG writer for the runner's screen shots: 8-bit RGB, no filtering,
// the image data in stored (uncompressed) deflate blocks, so no zlib is needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// CRC-32 as the PNG chunks use it (polynomial EDB88320h), over bytes [data, data+size).
uint32_t Crc32(const uint8_t* data, std::size_t size);
// Adler-32 as the zlib stream ends with it.
uint32_t Adler32(const uint8_t* data, std::size_t size);

// The whole file for width x height pixels of 0xRRGGBB, row 0 first.
std::vector<uint8_t> Encode(const uint32_t* rgb, int width, int height);

// Writes Encode's bytes to path; false when the file cannot be written.
bool Write(const std::string& path, const uint32_t* rgb, int width, int height);

}  // namespace png
