// GameSession: the real game assembled on the desktop host — the persistent store in the data
// folder, the run report sender, the audio output with the game's sound (effects, music, loop
// beds) built from the asset folder, the application controller with its host services and
// notices, the studio sign loader and (with the debug launch key) the diagnostic console. It hands
// the controller's callbacks to the host, drawing each frame through the host's frame backend, and
// lives as long as the window.
#pragma once

#include <memory>

#include "app/app_context.h"
#include "app/app_controller.h"
#include "app/desktop_controller_host.h"
#include "app/desktop_host.h"
#include "app/studio_sign_loader.h"
#include "core/key_value_store.h"
#include "engine/audio/audio_device.h"
#include "engine/gl/gl_pass_host.h"
#include "telemetry/diagnostic_console.h"
#include "telemetry/report_transport.h"

namespace podem {

class GameSession {
 public:
  // `store` is the persistent store opened in `dataFolder`.
  GameSession(DesktopHost& host, const AppContext& context, std::unique_ptr<KeyValueStore> store,
              const std::filesystem::path& dataFolder, const LaunchPairs& launch);

  // The engine callbacks: the controller's, plus the per-frame upkeep of the report sender, the
  // sign loader and the console.
  EngineCallbacks callbacks();

 private:
  ReportSend reportSend();
  std::unique_ptr<GameAudio> makeSound(const AudioSettings& settings, const LaunchSettings& launch);
  void followBackend();
  void connectHost();
  void upkeep();

  DesktopHost& host_;
  DesktopControllerHost controllerHost_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<ReportTransport> sender_;
  std::filesystem::path assetDir_;
  AudioDevice device_;  // outlives the controller's sound
  // Made for the GL canvas's surface and dropped with it; outlives the renderer's passes.
  std::unique_ptr<GlPassHost> passHost_;
  std::unique_ptr<AppController> controller_;
  std::unique_ptr<DiagnosticConsole> console_;
  StudioSignLoader sign_;
};

}  // namespace podem
