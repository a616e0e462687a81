/*
 * Packs PNG images into ICO and ICNS buffers, copying the PNG bytes unchanged. ICO is
 * little-endian and puts a directory of offsets before the image data; ICNS is big-endian and puts
 * a type and length directly before each image.
 */
#include "tools/assetgen/icon_containers.h"

#include <stdexcept>
#include <string>

namespace podem::assetgen {
namespace {

// Appends the lowest `width` bytes, low byte first, and drops the rest: 0x1234 with width 2
// becomes 34 12.
void putLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putBe32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int i = 3; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The ICNS element types that hold a PNG of a given size (plain and double-density variants).
std::vector<std::string> icnsTypes(int size) {
  switch (size) {
    case 16:
      return {"icp4"};
    case 32:
      return {"icp5", "ic11"};
    case 64:
      return {"icp6", "ic12"};
    case 128:
      return {"ic07"};
    case 256:
      return {"ic08", "ic13"};
    case 512:
      return {"ic09", "ic14"};
    case 1024:
      return {"ic10"};
    default:
      return {};
  }
}

}  // namespace

std::vector<std::uint8_t> icoBytes(const std::vector<SizedPng>& images) {
  std::vector<std::uint8_t> bytes;
  putLe(bytes, 0, 2);  // reserved
  putLe(bytes, 1, 2);  // icon
  putLe(bytes, static_cast<std::uint32_t>(images.size()), 2);
  // Image data begins after the 6-byte header and 16 bytes per entry. With two images the first
  // sits at 38; if it is 1000 bytes long, the second sits at 1038. The data loop below must keep
  // the directory's order.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (const SizedPng& image : images) {
    if (image.size < 1 || image.size > 256) throw std::invalid_argument("an ICO image is 1 to 256 pixels");
    const auto side = static_cast<std::uint32_t>(image.size == 256 ? 0 : image.size);  // 0 stands for 256
    putLe(bytes, side, 1);
    putLe(bytes, side, 1);
    putLe(bytes, 0, 1);   // no palette
    putLe(bytes, 0, 1);   // reserved
    putLe(bytes, 1, 2);   // colour planes
    putLe(bytes, 32, 2);  // bits per pixel
    putLe(bytes, static_cast<std::uint32_t>(image.png.size()), 4);
    putLe(bytes, offset, 4);
    offset += static_cast<std::uint32_t>(image.png.size());
  }
  for (const SizedPng& image : images) bytes.insert(bytes.end(), image.png.begin(), image.png.end());
  return bytes;
}

std::vector<std::uint8_t> icnsBytes(const std::vector<SizedPng>& images) {
  std::vector<std::uint8_t> body;
  for (const SizedPng& image : images) {
    // A size with two type codes is stored twice, as 32 pixels is under icp5 and ic11; a size with
    // no code is left out without an error.
    for (const std::string& type : icnsTypes(image.size)) {
      body.insert(body.end(), type.begin(), type.end());
      // The length counts its own 8-byte header, so a 1000-byte PNG is recorded as 1008.
      putBe32(body, static_cast<std::uint32_t>(8 + image.png.size()));
      body.insert(body.end(), image.png.begin(), image.png.end());
    }
  }
  // The file header holds the total length, so the body has to be built first.
  std::vector<std::uint8_t> bytes = {'i', 'c', 'n', 's'};
  putBe32(bytes, static_cast<std::uint32_t>(8 + body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

}  // namespace podem::assetgen
