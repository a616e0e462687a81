/*
 * Makes one-coloured WebP pictures in memory and checks how they become pixels, first through the
 * decoder alone and then through the loader reading a file below an asset folder. Loading settles
 * some time after start(), so a test starts the loader, waits until it has settled and then takes
 * the sign from poll(). A null sign is the normal answer when there is no file.
 */
#include "app/studio_sign_loader.h"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace podem {
namespace {

std::vector<std::uint8_t> encodeLossless(int width, int height, std::uint8_t r, std::uint8_t g,
                                         std::uint8_t b, std::uint8_t a) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {r, g, b, a});
  std::uint8_t* out = nullptr;
  // The encoder allocates the output itself; it is copied into the vector and must be given back
  // with WebPFree(). The stride is four bytes a pixel.
  const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
  std::vector<std::uint8_t> bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

TEST(StudioSignLoader, DecodesToPremultipliedPixels) {
  const auto image = decodeWebp(encodeLossless(8, 4, 200, 100, 50, 128));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->height, 4);
  ASSERT_EQ(image->pixels.size(), 32u);
  // Pixels are packed with alpha in the top byte, then red, green and blue. Colours are multiplied
  // by alpha and rounded: red (200 · 128 + 127) / 255 = 100, blue (50 · 128 + 127) / 255 = 25.
  const std::uint32_t p = image->pixels[5];
  EXPECT_EQ(p >> 24, 128u);
  EXPECT_EQ((p >> 16) & 0xff, (200u * 128 + 127) / 255);
  EXPECT_EQ(p & 0xff, (50u * 128 + 127) / 255);
}

TEST(StudioSignLoader, DamagedOrMissingBytesGiveNoPicture) {
  auto bytes = encodeLossless(8, 4, 1, 2, 3, 255);
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(decodeWebp(bytes).has_value());
  EXPECT_FALSE(decodeWebp({}).has_value());
  EXPECT_FALSE(decodeWebp({'R', 'I', 'F', 'F'}).has_value());
}

// Polls as the game does each frame until the load has settled, with a limit a busy machine
// never reaches; the sign it gave, if any.
Surface* waitFor(StudioSignLoader& loader) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Settling ends the wait whether or not a sign was found, so a missing file does not use up the
  // limit.
  while (!loader.settled() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return loader.poll();
}

TEST(StudioSignLoader, LoadsTheSignFromTheAssetFolderOnce) {
  const auto dir = std::filesystem::path(PODEM_BINARY_DIR) / "tests" / "app_controller" / "sign-assets";
  std::filesystem::create_directories(dir / "brand");
  const auto bytes = encodeLossless(72, 15, 255, 255, 255, 255);
  std::ofstream(dir / StudioSignLoader::kPath, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  StudioSignLoader loader;
  loader.start(dir);
  Surface* sign = waitFor(loader);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->width(), 72);
  EXPECT_EQ(sign->height(), 15);
  EXPECT_EQ(sign->readPixels(3, 3, 1, 1).at(0, 0)[3], 255);
}

TEST(StudioSignLoader, MissingFileMeansNoSign) {
  StudioSignLoader loader;
  loader.start(std::filesystem::path(PODEM_BINARY_DIR) / "tests" / "app_controller" / "no-such-folder");
  EXPECT_EQ(waitFor(loader), nullptr);
  EXPECT_TRUE(loader.settled());
}

}  // namespace
}  // namespace podem
