// FrameBackend: the game's main drawing surface and the way its frames reach the window. The game
// draws with the GL canvas whenever the window has an OpenGL ES 3.0 context and the canvas can be
// made in it, and the presenter then shows the canvas's own texture (no frame goes through the
// CPU). Otherwise, and with the nogl launch flag, it draws with cairo and the presenter uploads each
// finished frame (through GL, or through SDL's window surface when there is no context). A game
// that starts on cairo without GL may be switched to the GL canvas later, between two frames.
//
// A GL canvas that fails at any point — it cannot be made, a program does not compile or link, an
// upload or any other GL call fails, the surface outgrows the driver's texture limit — is given up
// for good: one line on standard error says why, and the frame in hand is drawn again with cairo,
// so the window never shows a black or stale frame. The engine frame sizes it as its EngineSurface;
// the desktop host owns it and presents through it; the game session draws through render().
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/gl_faults.h"
#include "engine/cairo/cairo_surface.h"
#include "engine/canvas.h"
#include "engine/engine_surface.h"
#include "engine/gl/gl_presenter.h"
#include "engine/gl/gl_surface.h"
#include "engine/presenter.h"

namespace podem {

class FrameBackend : public EngineSurface {
 public:
  // `errors` takes the one line said when the GL canvas is given up.
  FrameBackend(std::ostream& errors, GlFaults faults);
  ~FrameBackend() override;
  FrameBackend(const FrameBackend&) = delete;
  FrameBackend& operator=(const FrameBackend&) = delete;

  // Presents through GL (its context current from now on); with `glCanvas` the game draws with the
  // GL canvas too, when it can be made.
  void presentWithGl(std::unique_ptr<GlPresenter> presenter, bool glCanvas);
  // Presents through a presenter without GL; the game draws with cairo.
  void presentWithoutGl(std::unique_ptr<Presenter> presenter);
  // Moves presenting and drawing over to GL at a frame boundary: the presenter and the canvas
  // surface were made elsewhere in the context that is current now. The next frame is drawn
  // with the GL canvas at the size of the last one.
  void switchToGl(std::unique_ptr<GlPresenter> presenter, std::unique_ptr<GlSurface> surface);
  // Drops the presenter and everything that lives in the GL context, before the context goes.
  void stopPresenting();

  // EngineSurface: a resize clears the surface and sets round line joins and caps; each render
  // starts with image smoothing off.
  void resize(int width, int height) override;
  void beginRender() override;

  // The canvas the game draws on now.
  Canvas& canvas();
  // Runs one frame's drawing (which reaches the canvas through canvas()); when the GL canvas fails
  // on the way, it is given up and the drawing runs again on the cairo canvas.
  void render(const std::function<void()>& draw);
  // Shows a black window, whatever has been drawn.
  void presentBlack();
  // Shows the last frame drawn in the target rectangle of the window, over black.
  void present(const PresentTarget& target);
  CapturedFrame capture();
  void flip();

  bool drawsWithGl() const { return gl_ != nullptr; }
  // The size of the last frame, in surface pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // The GL canvas's surface while the game draws with it, for the shader passes; else nullptr.
  GlSurface* glSurface() { return gl_.get(); }
  // "gl " and the GPU's name, or "cairo": the drawing backend, for the frame timings box.
  std::string name() const;
  // The picture (a surface of either kind, or none) as a surface the current canvas can draw: the
  // picture itself on cairo, a GPU copy kept until the picture changes on GL.
  Surface* pictureFor(Surface* picture);
  // Called whenever the drawing moves between cairo and GL (a switch to GL, or a fallback before
  // the frame is drawn again): surfaces handed out by pictureFor() before are gone.
  void onCanvasChanged(std::function<void()> listener) { changeListener_ = std::move(listener); }
  // Gives the GL canvas up for cairo, saying why in one line; the fallback of any GL failure.
  void fallBack(const std::string& reason);

 private:
  void resizeGl();
  void sizeCairo();
  void injectFaults();
  void throwOnGlError(const char* doing) const;
  int textureLimit() const;

  std::ostream& errors_;
  GlFaults faults_;
  CairoSurface cairo_;
  std::unique_ptr<Presenter> presenter_;
  GlPresenter* glPresenter_ = nullptr;
  std::unique_ptr<GlSurface> gl_;
  std::string gpuName_;
  Surface* pictureSource_ = nullptr;
  std::unique_ptr<GlSurface> picture_;
  std::function<void()> changeListener_;
  int width_ = 0;
  int height_ = 0;
  long glFrames_ = 0;  // frames drawn with the GL canvas, which the faults count
};

}  // namespace podem
