/*
 * Formats the kept pass states as JSON text for the console, with a plain phrase instead when
 * there is no state to show.
 */
#include "render/passes/pass_report.h"

#include <cstdio>

namespace podem {
namespace {

const char* yesNo(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string crtReportText(const std::optional<CrtState>& state, bool allowed) {
  // Tested before the state, so a disallowed pass reports the flag even if a state exists.
  if (!allowed) return kFlagIsOff;
  if (!state) return kNeverRan;
  char text[256];
  std::snprintf(
      text, sizeof text,
      "{\"presence\":%.4f,\"pixelWidth\":%d,\"pixelHeight\":%d,\"exempting\":{\"craft\":%s,\"beams\":%d},"
      "\"applied\":%s}",
      state->presence, state->pixelWidth, state->pixelHeight, yesNo(state->craft), state->beams,
      yesNo(state->applied));
  return text;
}

std::string fogReportText(const std::optional<FogState>& state, bool allowed) {
  if (!allowed) return kFlagIsOff;
  // Past this point state holds a value, which the dereferences below rely on. The path goes in
  // unescaped, so it must hold no quotes or backslashes.
  if (!state) return kNeverRan;
  char text[256];
  std::snprintf(text, sizeof text,
                "{\"presence\":%.4f,\"radius\":%.3f,\"pixelWidth\":%d,\"pixelHeight\":%d,\"applied\":%s,"
                "\"path\":\"%s\"}",
                state->presence, state->radius, state->pixelWidth, state->pixelHeight, yesNo(state->applied),
                state->path.c_str());
  return text;
}

}  // namespace podem
