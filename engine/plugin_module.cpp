#include "engine/plugin_module.h"

#include <dlfcn.h>

#include <stdexcept>

#include "engine/install_layout.h"

#ifndef PODEM_DEFAULT_MODULE_DIR
#define PODEM_DEFAULT_MODULE_DIR "modules"
#endif
// The module folder relative to the folder holding the installed executable.
#ifndef PODEM_INSTALLED_MODULE_DIR
#define PODEM_INSTALLED_MODULE_DIR "../lib/podem"
#endif

namespace podem {

namespace {

std::string loaderReason() {
  const char* reason = dlerror();
  return reason ? reason : "unknown reason";
}

}  // namespace

std::filesystem::path PluginModule::folder() {
  return InstallLayout::folderBeside(InstallLayout::runningExecutable(), PODEM_INSTALLED_MODULE_DIR,
                                     PODEM_DEFAULT_MODULE_DIR);
}

void* PluginModule::entry(const std::string& name, const char* entry) {
  const std::filesystem::path file = folder() / (name + ".so");
  // Never closed: what the module hands out (code, vtables) is used until the process ends.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) throw std::runtime_error("cannot load the module " + name + ": " + loaderReason());
  void* address = dlsym(module, entry);
  if (address == nullptr) {
    throw std::runtime_error("the module " + name + " has no " + entry + ": " + loaderReason());
  }
  return address;
}

}  // namespace podem
