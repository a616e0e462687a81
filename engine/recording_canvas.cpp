/*
 * Turns canvas calls into a readable log instead of pixels. Each call is stored with its name, its
 * arguments as text and the label of the surface it was made on. Surfaces created through a canvas
 * share its log, so calls on several surfaces stay in one sequence. State changes are recorded and
 * then passed to StatefulCanvas, while path and painting calls are only recorded. The arg
 * overloads decide how each type of argument reads in the log.
 */
#include "engine/recording_canvas.h"

#include <algorithm>
#include <charconv>

#include "engine/recording_surface.h"

namespace podem {
namespace {

// Without a format, to_chars writes the shortest text that reads back as the same double, whatever
// the locale: 50.0 becomes 50 and 0.1 stays 0.1. The longest such text is 24 characters, so the
// buffer suffices.
std::string arg(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string arg(int value) {
  return std::to_string(value);
}

std::string arg(bool value) {
  return value ? "true" : "false";
}

// Takes a string_view on purpose of overload choice: a bare char pointer would convert to bool
// first and read as "true".
std::string arg(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Gives [4, 2] for two values and [] for none.
std::string arg(const std::vector<double>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + arg(values[i]);
  return out + "]";
}

// The word none has no quotes, which tells a missing number from a text argument.
std::string arg(const std::optional<double>& value) {
  return value ? arg(*value) : "none";
}

std::string arg(CompositeOperation operation) {
  switch (operation) {
    case CompositeOperation::Lighter:
      return "lighter";
    case CompositeOperation::Copy:
      return "copy";
    case CompositeOperation::Saturation:
      return "saturation";
    // Leaves the switch for the shared return below.
    case CompositeOperation::SourceOver:
      break;
  }
  return "source-over";
}

std::string arg(LineCap cap) {
  return cap == LineCap::Round ? "round" : cap == LineCap::Square ? "square" : "butt";
}

std::string arg(LineJoin join) {
  return join == LineJoin::Round ? "round" : join == LineJoin::Bevel ? "bevel" : "miter";
}

std::string arg(TextAlign align) {
  return align == TextAlign::Center ? "center" : align == TextAlign::Right ? "right" : "left";
}

std::string arg(TextBaseline baseline) {
  return baseline == TextBaseline::Top ? "top" : baseline == TextBaseline::Middle ? "middle" : "alphabetic";
}

std::string colorText(const CssColor& c) {
  return "rgba(" + arg(c.r * 255) + ", " + arg(c.g * 255) + ", " + arg(c.b * 255) + ", " + arg(c.a) + ")";
}

// e.g. conic(1.5, 50, 50; 0 rgba(255, 0, 0, 1), 1 rgba(0, 0, 255, 1))
std::string arg(const Gradient& gradient) {
  const char* kind = gradient.kind() == Gradient::Kind::Linear   ? "linear"
                     : gradient.kind() == Gradient::Kind::Radial ? "radial"
                                                                 : "conic";
  std::string out = std::string(kind) + "(";
  const auto& g = gradient.geometry();
  for (std::size_t i = 0; i < g.size(); ++i) out += (i ? ", " : "") + arg(g[i]);
  out += ";";
  for (std::size_t i = 0; i < gradient.stops().size(); ++i) {
    const auto& stop = gradient.stops()[i];
    // A space follows the semicolon before the first stop; later stops are set off by commas.
    out += (i ? ", " : " ") + arg(stop.offset) + " " + colorText(stop.color);
  }
  return out + ")";
}

// "offscreen 2 20x10", or just the size for a surface of another kind.
std::string arg(const Surface& surface) {
  // The cast gives null for other kinds of surface; a recording surface with an empty label also
  // shows just its size.
  const auto* recorded = dynamic_cast<const RecordingSurface*>(&surface);
  const std::string label = recorded != nullptr && !recorded->label().empty() ? recorded->label() + " " : "";
  return label + arg(surface.width()) + "x" + arg(surface.height());
}

// Formats the values in parameter order, each through the overload for its own type.
template <typename... Args>
std::vector<std::string> args(const Args&... values) {
  return {arg(values)...};
}

}  // namespace

// A call on a labelled surface reads "offscreen 1: fillRect(0, 0, 20, 10)"; with an empty label
// the prefix and its colon are left out.
std::string RecordedCall::text() const {
  std::string out = (target.empty() ? "" : target + ": ") + name + "(";
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
  return out + ")";
}

RecordingCanvas::RecordingCanvas(RecordingSurface& surface, std::shared_ptr<RecordingLog> log)
    : surface_(surface), log_(std::move(log)) {}

// Builds the text anew on each call and covers every surface that shares the log, not just this
// canvas's own.
std::vector<std::string> RecordingCanvas::log() const {
  std::vector<std::string> out;
  out.reserve(log_->calls.size());
  for (const auto& call : log_->calls) out.push_back(call.text());
  return out;
}

// Compares the whole name and counts across all surfaces sharing the log. Overloads recorded under
// one name, such as the two forms of drawSurface, are counted together.
std::size_t RecordingCanvas::count(std::string_view name) const {
  return static_cast<std::size_t>(std::count_if(log_->calls.begin(), log_->calls.end(),
                                                [name](const RecordedCall& c) { return c.name == name; }));
}

// Every entry goes through here. The label is copied into the entry, so the text does not need the
// surface later.
void RecordingCanvas::record(std::string name, std::vector<std::string> args) {
  log_->calls.push_back({surface_.label(), std::move(name), std::move(args)});
}

Surface& RecordingCanvas::surface() {
  return surface_;
}

// The entry holds the size asked for, while the surface is at least 1 by 1: a request for 0 by 5
// logs 0, 5 and makes a 1 by 5 surface.
std::unique_ptr<Surface> RecordingCanvas::createSurface(int width, int height) {
  record("createSurface", args(width, height));
  // The counter lives in the shared log, so numbers do not repeat between canvases using it; the
  // first surface is "offscreen 1".
  const std::string label = "offscreen " + std::to_string(++log_->surfacesCreated);
  return std::make_unique<RecordingSurface>(std::max(1, width), std::max(1, height), log_, label);
}

// Only names the source, as in drawSurface(offscreen 1 20x10, 5, 5); no pixels are copied.
void RecordingCanvas::drawSurface(Surface& source, double dx, double dy) {
  record("drawSurface", {arg(source), arg(dx), arg(dy)});
}

// Shares its name with the unscaled form, so a log reader tells them apart by the two extra
// arguments.
void RecordingCanvas::drawSurface(Surface& source, double dx, double dy, double dw, double dh) {
  record("drawSurface", {arg(source), arg(dx), arg(dy), arg(dw), arg(dh)});
}

// The state methods from here on record first and then call the base version. The class name
// before the call matters: without it the override would call itself without end.
void RecordingCanvas::save() {
  record("save", {});
  StatefulCanvas::save();
}

// Recorded whether or not a matching save() came before.
void RecordingCanvas::restore() {
  record("restore", {});
  StatefulCanvas::restore();
}

void RecordingCanvas::resetTransform() {
  record("resetTransform", {});
  StatefulCanvas::resetTransform();
}

void RecordingCanvas::setTransform(double a, double b, double c, double d, double e, double f) {
  record("setTransform", args(a, b, c, d, e, f));
  StatefulCanvas::setTransform(a, b, c, d, e, f);
}

// The entry holds the matrix as passed in, not the combined result.
void RecordingCanvas::transform(double a, double b, double c, double d, double e, double f) {
  record("transform", args(a, b, c, d, e, f));
  StatefulCanvas::transform(a, b, c, d, e, f);
}

void RecordingCanvas::translate(double x, double y) {
  record("translate", args(x, y));
  StatefulCanvas::translate(x, y);
}

void RecordingCanvas::rotate(double angle) {
  record("rotate", args(angle));
  StatefulCanvas::rotate(angle);
}

void RecordingCanvas::scale(double x, double y) {
  record("scale", args(x, y));
  StatefulCanvas::scale(x, y);
}

// Logs the value as given, whatever the base class makes of it.
void RecordingCanvas::setGlobalAlpha(double alpha) {
  record("setGlobalAlpha", args(alpha));
  StatefulCanvas::setGlobalAlpha(alpha);
}

void RecordingCanvas::setGlobalCompositeOperation(CompositeOperation operation) {
  record("setGlobalCompositeOperation", args(operation));
  StatefulCanvas::setGlobalCompositeOperation(operation);
}

// The color is logged as the caller wrote it, in quotes, and not as a parsed color.
void RecordingCanvas::setFillStyle(std::string_view color) {
  record("setFillStyle", args(color));
  StatefulCanvas::setFillStyle(color);
}

// The gradient is written out with its stops as they are now; later changes to it do not reach
// this entry.
void RecordingCanvas::setFillStyle(const Gradient& gradient) {
  record("setFillStyle", args(gradient));
  StatefulCanvas::setFillStyle(gradient);
}

void RecordingCanvas::setStrokeStyle(std::string_view color) {
  record("setStrokeStyle", args(color));
  StatefulCanvas::setStrokeStyle(color);
}

void RecordingCanvas::setStrokeStyle(const Gradient& gradient) {
  record("setStrokeStyle", args(gradient));
  StatefulCanvas::setStrokeStyle(gradient);
}

void RecordingCanvas::setLineWidth(double width) {
  record("setLineWidth", args(width));
  StatefulCanvas::setLineWidth(width);
}

void RecordingCanvas::setLineCap(LineCap cap) {
  record("setLineCap", args(cap));
  StatefulCanvas::setLineCap(cap);
}

void RecordingCanvas::setLineJoin(LineJoin join) {
  record("setLineJoin", args(join));
  StatefulCanvas::setLineJoin(join);
}

// An empty list is logged as setLineDash([]).
void RecordingCanvas::setLineDash(const std::vector<double>& segments) {
  record("setLineDash", args(segments));
  StatefulCanvas::setLineDash(segments);
}

void RecordingCanvas::setLineDashOffset(double offset) {
  record("setLineDashOffset", args(offset));
  StatefulCanvas::setLineDashOffset(offset);
}

void RecordingCanvas::setShadowColor(std::string_view color) {
  record("setShadowColor", args(color));
  StatefulCanvas::setShadowColor(color);
}

void RecordingCanvas::setShadowBlur(double blur) {
  record("setShadowBlur", args(blur));
  StatefulCanvas::setShadowBlur(blur);
}

// The base call matters for more than the log: measureText() reads the font size from the state.
void RecordingCanvas::setFont(std::string_view font) {
  record("setFont", args(font));
  StatefulCanvas::setFont(font);
}

void RecordingCanvas::setTextAlign(TextAlign align) {
  record("setTextAlign", args(align));
  StatefulCanvas::setTextAlign(align);
}

void RecordingCanvas::setTextBaseline(TextBaseline baseline) {
  record("setTextBaseline", args(baseline));
  StatefulCanvas::setTextBaseline(baseline);
}

// Also feeds measureText(), which adds the spacing once per character.
void RecordingCanvas::setLetterSpacing(double pixels) {
  record("setLetterSpacing", args(pixels));
  StatefulCanvas::setLetterSpacing(pixels);
}

void RecordingCanvas::setImageSmoothingEnabled(bool enabled) {
  record("setImageSmoothingEnabled", args(enabled));
  StatefulCanvas::setImageSmoothingEnabled(enabled);
}

// No path is kept from here on. To learn what a fill() or stroke() covers, read the entries back
// to the last beginPath.
void RecordingCanvas::beginPath() {
  record("beginPath", {});
}

void RecordingCanvas::moveTo(double x, double y) {
  record("moveTo", args(x, y));
}

void RecordingCanvas::lineTo(double x, double y) {
  record("lineTo", args(x, y));
}

void RecordingCanvas::quadraticCurveTo(double cpx, double cpy, double x, double y) {
  record("quadraticCurveTo", args(cpx, cpy, x, y));
}

void RecordingCanvas::bezierCurveTo(double cp1x, double cp1y, double cp2x, double cp2y, double x, double y) {
  record("bezierCurveTo", args(cp1x, cp1y, cp2x, cp2y, x, y));
}

void RecordingCanvas::closePath() {
  record("closePath", {});
}

// The direction is always written as the last argument, as true or false.
void RecordingCanvas::arc(double x, double y, double radius, double startAngle, double endAngle,
                          bool anticlockwise) {
  record("arc", args(x, y, radius, startAngle, endAngle, anticlockwise));
}

void RecordingCanvas::ellipse(double x, double y, double radiusX, double radiusY, double rotation,
                              double startAngle, double endAngle, bool anticlockwise) {
  record("ellipse", args(x, y, radiusX, radiusY, rotation, startAngle, endAngle, anticlockwise));
}

void RecordingCanvas::rect(double x, double y, double width, double height) {
  record("rect", args(x, y, width, height));
}

// The entry has no arguments; the style in force has to be read from earlier entries.
void RecordingCanvas::fill() {
  record("fill", {});
}

void RecordingCanvas::stroke() {
  record("stroke", {});
}

// Coordinates are logged as passed, without the current transform applied.
void RecordingCanvas::fillRect(double x, double y, double width, double height) {
  record("fillRect", args(x, y, width, height));
}

void RecordingCanvas::strokeRect(double x, double y, double width, double height) {
  record("strokeRect", args(x, y, width, height));
}

void RecordingCanvas::clearRect(double x, double y, double width, double height) {
  record("clearRect", args(x, y, width, height));
}

// Without a maximum width the entry still has four arguments, as in fillText("Hi", 10, 20, none).
void RecordingCanvas::fillText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  record("fillText", args(text, x, y, maxWidth));
}

void RecordingCanvas::strokeText(std::string_view text, double x, double y, std::optional<double> maxWidth) {
  record("strokeText", args(text, x, y, maxWidth));
}

// Estimates the width from the state alone, without glyph data. Measuring is recorded too, so it
// adds an entry to the log.
double RecordingCanvas::measureText(std::string_view text) {
  record("measureText", args(text));
  // Characters, not bytes: UTF-8 continuation bytes do not start one.
  const auto characters =
      std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
  // Each character counts as 0.6 of the font size plus the letter spacing. "café" is five bytes
  // but four characters, so at 20 px with a spacing of 1 it measures 4 * (12 + 1) = 52.
  return static_cast<double>(characters) * (0.6 * state().font.sizePx + state().letterSpacing);
}

}  // namespace podem
