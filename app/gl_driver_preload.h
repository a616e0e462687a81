// GlDriverPreload: loads the system's Mesa OpenGL driver on the start-up worker thread, before
// the window asks for it. Loading that driver, and the LLVM it links, is the longest single step
// of start-up; done beside SDL's own set-up, it leaves the main thread less to wait for. Debian
// ships Mesa's drivers as one file under many names (iris_dri.so, radeonsi_dri.so and
// swrast_dri.so are hard links of it), and the dynamic loader recognises a file it has loaded
// under any of its names, so loading one name serves whichever driver the display picks.
// Nothing happens when that file is absent or LIBGL_DRIVERS_PATH chooses other drivers. The
// library stays loaded for the program's life, as the driver itself would. Used by the
// executable's start-up.
#pragma once

namespace podem {

class GlDriverPreload {
 public:
  static void load();
};

}  // namespace podem
