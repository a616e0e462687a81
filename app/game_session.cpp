#include "app/game_session.h"

#include <unistd.h>

#include <chrono>
#include <iostream>

#include "app/diagnostic_hooks.h"
#include "telemetry/http_report_module.h"
#include "telemetry/random_hex.h"

namespace podem {

namespace {

// The transport for the configured endpoint; none (reports off, said once) when there is no endpoint
// or the HTTP report module cannot be loaded.
std::unique_ptr<ReportTransport> openReportTransport() {
  const std::string endpoint = reportEndpoint();
  if (endpoint.empty()) return nullptr;
  try {
    return HttpReportModule::open(endpoint);
  } catch (const std::runtime_error& error) {
    std::cerr << "podem: run reports are off (" << error.what() << ")\n";
    return nullptr;
  }
}

double wallClockMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

GameSession::GameSession(DesktopHost& host, const AppContext& context, std::unique_ptr<KeyValueStore> store,
                         const std::filesystem::path& dataFolder, const LaunchPairs& launch)
    : host_(host),
      controllerHost_(host),
      store_(std::move(store)),
      sender_(openReportTransport()),
      assetDir_(context.assetDir) {
  ControllerOptions options;
  options.launch = launch;
  options.launchTimeMs = wallClockMs();
  options.store = store_.get();
  options.reportSend = reportSend();
  options.randomHex = [](size_t bytes) { return randomHex(bytes); };
  options.console = &std::cout;
  options.replayFolder = dataFolder;
  options.sound = [this](const AudioSettings& settings, const LaunchSettings& launch) {
    return makeSound(settings, launch);
  };
  controller_ = std::make_unique<AppController>(std::move(options), host_.input(), controllerHost_);
  controller_->configureEngine(host_.engine(), host_.devicePixelRatio());
  if (controller_->launchSettings().debug) {
    console_ = std::make_unique<DiagnosticConsole>(STDIN_FILENO, std::cout);
    registerDiagnosticHooks(*console_, controller_->eventLog(),
                            {[this] { return controller_->arena().fogReport(); },
                             [this] { return controller_->arena().crtReport(); }});
  }
  sign_.start(context.assetDir);
  connectHost();
}

std::unique_ptr<GameAudio> GameSession::makeSound(const AudioSettings& settings,
                                                  const LaunchSettings& launch) {
  return std::make_unique<GameAudio>(
      device_, settings, GameAudioOptions{assetDir_, launch.crt, launch.saucer, launch.skyOffset});
}

ReportSend GameSession::reportSend() {
  if (!sender_) return nullptr;
  return [this](const std::string& body, bool closing) { return sender_->send(body, closing); };
}

// The frame timings box names the drawing backend; the studio sign is made again for the canvas
// the drawing moves to; the shader passes run only on the GL canvas.
void GameSession::followBackend() {
  controller_->arena().setPassHost(nullptr);
  passHost_.reset();
  if (GlSurface* frame = host_.surface().glSurface()) {
    passHost_ = std::make_unique<GlPassHost>(*frame);
    controller_->arena().setPassHost(passHost_.get());
  }
  controller_->frameTimer().setRendererName(host_.surface().name());
  controller_->setStudioSign(host_.surface().pictureFor(sign_.poll()));
}

void GameSession::connectHost() {
  followBackend();
  host_.surface().onCanvasChanged([this] { followBackend(); });
  // Sound is allowed from the player's first press on.
  host_.input().setResumeAudio([this] { device_.resume(); });
  host_.onFocusLost([this] { controller_->focusLost(); });
  host_.onWindowHidden([this] { controller_->windowHidden(); });
  host_.onTornDown([this] { controller_->tornDown(); });
  host_.onClick([this](double x, double y) { controller_->click(x, y); });
  host_.onTextTyped([this](std::string_view text) { controller_->textTyped(text); });
}

EngineCallbacks GameSession::callbacks() {
  EngineCallbacks callbacks = controller_->callbacks([this] { return &host_.surface().canvas(); });
  // Events of one step are stored together: the log's document is rewritten once per step, not
  // once per event.
  callbacks.update = [this, step = std::move(callbacks.update)](double dt) {
    EventLog::WriteBatch batch(controller_->eventLog());
    step(dt);
  };
  callbacks.postRender = [this, draw = std::move(callbacks.postRender)] {
    host_.surface().render(draw);
    upkeep();
  };
  return callbacks;
}

void GameSession::upkeep() {
  if (sender_) sender_->advance();
  if (Surface* sign = sign_.poll()) controller_->setStudioSign(host_.surface().pictureFor(sign));
  if (console_) console_->poll();
}

}  // namespace podem
