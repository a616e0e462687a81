/*
 * Loads one shared library, named when the program is built, and ignores the result, so a failed
 * load raises no error.
 */
#include "app/gl_driver_preload.h"

#include <dlfcn.h>

#include <cstdlib>

#ifndef PODEM_GL_DRIVER
#define PODEM_GL_DRIVER ""
#endif

namespace podem {

void GlDriverPreload::load() {
  constexpr const char* kDriver = PODEM_GL_DRIVER;
  if (*kDriver == '\0' || std::getenv("LIBGL_DRIVERS_PATH") != nullptr) return;
  dlopen(kDriver, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace podem
