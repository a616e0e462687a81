/*
 * Packs made-up payloads into ICO and ICNS containers and reads the bytes back by hand,
 * little-endian for ICO and big-endian for ICNS. The payloads are plain fill bytes, so the tests
 * cover the directory fields and the copying, not image content.
 */
#include "tools/assetgen/icon_containers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace podem::assetgen {
namespace {

// Starts at the highest byte and shifts down to the lowest: bytes 10 01 (hex) at width 2 give
// 0x0110.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// Distinct fake payloads, so each entry can be told apart by its bytes.
std::vector<SizedPng> images(std::initializer_list<int> sizes) {
  std::vector<SizedPng> list;
  // Size 16 gives 19 bytes of value 16; size 256 gives 8 bytes of value 0, because the fill wraps
  // at 256.
  for (const int size : sizes)
    list.push_back({size, std::vector<std::uint8_t>(static_cast<std::size_t>(size % 251 + 3),
                                                    static_cast<std::uint8_t>(size))});
  return list;
}

TEST(IconContainersTest, IcoDirectoryPointsAtEachPayloadWithItsSize) {
  const auto pngs = images({16, 32, 256});
  const auto ico = icoBytes(pngs);
  EXPECT_EQ(le(ico, 0, 2), 0U);
  EXPECT_EQ(le(ico, 2, 2), 1U);
  ASSERT_EQ(le(ico, 4, 2), 3U);
  for (std::size_t k = 0; k < pngs.size(); ++k) {
    // A 6-byte header, then 16 bytes an entry: the third entry starts at 38.
    const std::size_t entry = 6 + 16 * k;
    // The side has one byte, so 256 is stored as 0.
    const std::uint32_t side = ico[entry] == 0 ? 256U : ico[entry];
    EXPECT_EQ(side, static_cast<std::uint32_t>(pngs[k].size));
    EXPECT_EQ(le(ico, entry + 6, 2), 32U);
    const std::uint32_t size = le(ico, entry + 8, 4);
    const std::uint32_t offset = le(ico, entry + 12, 4);
    ASSERT_EQ(size, pngs[k].png.size());
    // Keeps the iterators below inside the file.
    ASSERT_LE(offset + size, ico.size());
    EXPECT_EQ(std::vector<std::uint8_t>(ico.begin() + offset, ico.begin() + offset + size), pngs[k].png);
  }
  // 512 does not fit the one-byte side field.
  EXPECT_THROW(icoBytes(images({512})), std::invalid_argument);
}

TEST(IconContainersTest, IcnsElementsCarryTheirTypeLengthAndPayload) {
  const auto pngs = images({16, 32, 128, 512});
  const auto icns = icnsBytes(pngs);
  ASSERT_GE(icns.size(), 8U);
  EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
  EXPECT_EQ(be32(icns, 4), icns.size());
  std::set<std::string> types;
  for (std::size_t at = 8; at < icns.size();) {
    const std::string type(icns.begin() + static_cast<std::ptrdiff_t>(at),
                           icns.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    const std::uint32_t length = be32(icns, at + 4);
    // An element's length includes its own 8-byte header. A smaller value, such as 0, would keep
    // the loop from moving on.
    ASSERT_GE(length, 8U);
    types.insert(type);
    at += length;
    EXPECT_LE(at, icns.size());
  }
  // Four images give six types, so some sizes are stored under more than one. The set ignores
  // order and repeats.
  EXPECT_EQ(types, (std::set<std::string>{"icp4", "icp5", "ic11", "ic07", "ic09", "ic14"}));
}

}  // namespace
}  // namespace podem::assetgen
