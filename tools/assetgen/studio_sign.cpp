#include "tools/assetgen/studio_sign.h"

#include <webp/encode.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"
#include "tools/assetgen/file_output.h"
#include "tools/assetgen/wordmark.h"

namespace podem::assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
// The game's colours the sign uses: text, the menu's cool and warm tones, resonance greens.
constexpr const char* kText = "#f6f7fb";
constexpr const char* kCool = "#7ed4ff";
constexpr const char* kWarm = "#ffcf87";
constexpr const char* kMoss = "#56ed72";
constexpr const char* kMossDeep = "rgba(23, 102, 50, 0.85)";
constexpr const char* kCoolGlow = "rgba(126, 212, 255, 0.55)";

constexpr double kMargin = 14.0;
constexpr double kEmblemGap = 26.0;
constexpr double kXHeight = 54.0;

}  // namespace

void StudioSign::drawEmblem(Canvas& c, double cx, double cy, double radius) {
  c.save();
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  // The gate: an arch on two posts, its opening filled with a deep moss glow.
  const double half = 0.42 * radius;
  const double top = cy - 0.12 * radius;
  const double ground = cy + 0.55 * radius;
  Gradient moss = Gradient::linear(cx, top - half, cx, ground);
  moss.addColorStop(0.0, "rgba(86, 237, 114, 0.05)");
  moss.addColorStop(1.0, kMossDeep);
  c.beginPath();
  c.moveTo(cx - half, ground);
  c.lineTo(cx - half, top);
  c.arc(cx, top, half, kPi, 2.0 * kPi);
  c.lineTo(cx + half, ground);
  c.setFillStyle(moss);
  c.fill();  // fill closes the shape itself; the stroke leaves the ground side open
  c.setStrokeStyle(kMoss);
  c.setShadowColor("rgba(86, 237, 114, 0.6)");
  c.setShadowBlur(8.0);
  c.setLineWidth(0.13 * radius);
  c.stroke();
  c.beginPath();
  c.moveTo(cx - 0.68 * radius, ground);
  c.lineTo(cx + 0.68 * radius, ground);
  c.setLineWidth(0.09 * radius);
  c.stroke();
  // The orbit round it and the craft riding it.
  c.beginPath();
  c.arc(cx, cy, radius, 0.0, 2.0 * kPi);
  c.setStrokeStyle(kCool);
  c.setShadowColor(kCoolGlow);
  c.setShadowBlur(10.0);
  c.setLineWidth(0.11 * radius);
  c.stroke();
  const double a = -0.27 * kPi;
  c.beginPath();
  c.arc(cx + radius * std::cos(a), cy + radius * std::sin(a), 0.17 * radius, 0.0, 2.0 * kPi);
  c.setFillStyle(kWarm);
  c.setShadowColor(kWarm);
  c.setShadowBlur(12.0);
  c.fill();
  c.restore();
}

void StudioSign::draw(Canvas& c) {
  const double radius = kHeight / 2.0 - kMargin - 4.0;
  const double emblemX = kMargin + radius + 4.0;
  drawEmblem(c, emblemX, kHeight / 2.0, radius);
  const double left = emblemX + radius + kEmblemGap;
  const double room = kWidth - kMargin - left;
  const double h = std::min(kXHeight, kXHeight * room / Wordmark::width(kXHeight));
  // Baseline placed so the ascender of "t" and the descender of "g" sit evenly in the height.
  const double baseline = kHeight / 2.0 + (1.45 - 0.7) * h / 2.0;
  c.save();
  c.setLineCap(LineCap::Round);
  c.setLineJoin(LineJoin::Round);
  c.setLineWidth(Wordmark::strokeWidth(h));
  c.setStrokeStyle(kText);
  c.setShadowColor(kCoolGlow);
  c.setShadowBlur(10.0);
  Wordmark::draw(c, left + (room - Wordmark::width(h)) / 2.0, baseline, h, kWarm);
  c.restore();
}

std::vector<std::uint8_t> webpLossless(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::uint8_t* out = nullptr;
  const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
  if (size == 0 || out == nullptr) throw std::runtime_error("cannot encode the studio sign as WebP");
  std::vector<std::uint8_t> bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

void StudioSign::write(const std::filesystem::path& root) {
  CairoSurface surface(kWidth, kHeight);
  draw(surface.canvas());
  const PixelBlock pixels = surface.readPixels(0, 0, kWidth, kHeight);
  writeFile(root / kFile, webpLossless(pixels.rgba, kWidth, kHeight));
}

}  // namespace podem::assetgen
