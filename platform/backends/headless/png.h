// The one PNG writer: the runner's screen shots, the coach's chart and the
// desktop icons. 8-bit RGB or RGBA, each row filtered by its left neighbour,
// deflated with zlib; where zlib is missing (the web build) the image data
// goes in stored (uncompressed) deflate blocks, which every reader takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// How a pixel is given: 0xRRGGBB, or 0xAARRGGBB with 0 for transparent.
enum class Channels { Rgb, Rgba };

// How hard zlib works: at its usual level a screen takes about 5 ms, at its
// highest 25 to 40 ms for some 15% fewer bytes; the icons, made once, take
// the highest.
enum class Effort { Usual, Highest };

// CRC-32 as the PNG chunks use it (polynomial EDB88320h), over bytes [data, data+size).
uint32_t Crc32(const uint8_t* data, std::size_t size);
// Adler-32 as the zlib stream ends with it.
uint32_t Adler32(const uint8_t* data, std::size_t size);

// True when Encode deflates; false when it stores.
bool Deflates();

// The whole file for width x height pixels, row 0 first.
std::vector<uint8_t> Encode(const uint32_t* pixels, int width, int height, Channels channels = Channels::Rgb,
                            Effort effort = Effort::Usual);

// Writes Encode's bytes as path as plainfile::WriteOutput does: into a new
// file of its own beside it, renamed into place, so the old file stays whole
// until the new one is; a link, a folder or a pipe at path is refused. False,
// with the reason in why, when the file cannot be written.
bool Write(const std::string& path, const uint32_t* pixels, int width, int height, std::string& why,
           Channels channels = Channels::Rgb, Effort effort = Effort::Usual);

}  // namespace png
