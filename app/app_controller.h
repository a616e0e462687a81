// AppController: created once when the game starts and alive until the window closes. It builds
// the long-lived objects (launch settings, event log, settings stores, the game's sound, the first
// run session, the screen renderer, the notice, the initials entry), and each fixed step routes the
// step's input to the screen on top — signing card, hall card, guide card, title menu, run, pause or
// game-over overlay — then advances the session, places a finished run in the hall, lets the music
// and the loop beds follow the run and ages its clocks. A hall row chosen on the hall card (or a
// replay file given at launch) is watched again through a ReplayRun, drawn in place of the hall.
// Once per displayed frame it hands the snapshot and its ScreenState to the renderer. It holds no
// gameplay rules of its own: the session decides what a tap does.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/controller_host.h"
#include "app/initials_entry.h"
#include "app/replay_run.h"
#include "audio/game_audio.h"
#include "core/audio_facade.h"
#include "core/clock.h"
#include "core/key_value_store.h"
#include "core/launch_settings.h"
#include "engine/canvas.h"
#include "engine/engine_callbacks.h"
#include "engine/engine_frame.h"
#include "engine/input.h"
#include "render/hud/notice.h"
#include "render/screen_renderer.h"
#include "render/shared/screen_state.h"
#include "sim/run_session.h"
#include "store/arena_settings.h"
#include "store/audio_settings.h"
#include "store/hall_row.h"
#include "store/shelf.h"
#include "telemetry/console_event_sink.h"
#include "telemetry/event_log.h"
#include "telemetry/run_report_sink.h"
#include "telemetry/run_reporter.h"

namespace podem {

struct ControllerOptions {
  LaunchPairs launch;
  double launchTimeMs = 0;
  KeyValueStore* store = nullptr;  // none: everything lives in memory for this launch
  // Builds the game's sound once the sound settings exist: the sound facade, the music and the
  // loop beds. None (headless runs, most tests): no music, no beds, and `audio` plays the effects.
  std::function<std::unique_ptr<GameAudio>(const AudioSettings&, const LaunchSettings&)> sound;
  AudioFacade* audio = nullptr;  // the effects without `sound`; none: silent
  ReportSend reportSend;         // none: no run reports
  RandomHex randomHex;
  std::ostream* console = nullptr;     // the diagnostic console's output: the seed line, debug events
  std::filesystem::path replayFolder;  // where chosen hall rows are exported; none: no export
};

class AppController {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  struct HallCardState {
    HallOrigin origin = HallOrigin::Menu;
    double openedAt = 0;
    Shelf shelf;
    std::optional<double> landingAt;  // the `at` of the row that lands
    double landingStart = 0;
    std::optional<int> chosen;  // the place of the row chosen for watching
  };

  struct Signing {
    double at = 0;
    Shelf shelf;
    int place = 1;
    std::string name;
    std::string suggestion;
    bool typing = false;
  };

  AppController(ControllerOptions options, Input& input, ControllerHost& host);

  // The callbacks for the engine frame: update and post-render (which draws on the
  // context the given source hands out, skipping the frame when there is none).
  EngineCallbacks callbacks(std::function<Canvas*()> context);
  void update();
  void postRender(Canvas& canvas, int width, int height);

  // The engine's surface settings from the launch parameters and the display's pixel ratio.
  void configureEngine(EngineFrame& engine, double deviceRatio) const;

  // Host notices.
  void click(double clientX, double clientY);
  void textTyped(std::string_view text);
  // The window lost the keyboard focus: a run in play pauses. The window became hidden (minimised):
  // a progress report, and the run pauses too. Only the player resumes it. The game is being torn
  // down: a closing report.
  void focusLost();
  void windowHidden();
  void tornDown();

  ScreenState screenState() const;
  // The studio sign once loaded (not owned).
  void setStudioSign(Surface* sign) { studioSign_ = sign; }

  RunSession& session() { return *session_; }
  const Shelf& sessionShelf() const { return sessionShelf_; }
  Shelf currentChoice() const;
  const std::optional<Signing>& signing() const { return signing_; }
  const std::optional<HallCardState>& hallCard() const { return hall_; }
  const std::optional<std::string>& guideChosen() const { return guide_; }
  const ReplayRun* replay() const { return replay_.get(); }
  const std::optional<MenuItemId>& keyboardFocus() const { return focus_; }
  bool menuHidden() const { return menuHidden_; }
  double overlayTime() const { return overlayTime_; }
  const Notice& notice() const { return notice_; }
  const AudioSettings& audioSettings() const { return audioSettings_; }
  const ArenaSettings& arenaSettings() const { return arenaSettings_; }
  const LaunchSettings& launchSettings() const { return launch_; }
  EventLog& eventLog() { return eventLog_; }
  FrameTimer& frameTimer() { return renderer_->arena().frameTimer(); }
  Renderer& arena() { return renderer_->arena(); }
  const RunReporter& reporter() const { return reporter_; }

 private:
  // Routing of one step, screen by screen; each returns true when it took the step.
  bool routeSigning(bool pressed);
  bool routeHall(bool pressed);
  bool routeHallRows(std::optional<int> tappedPlace);
  bool routeReplay(bool pressed);
  bool routeGuide(bool pressed);
  void routeScreens(RunState state, bool pressed, const std::optional<MenuItemId>& pressedItem);
  void routeOverlayButtons(RunState state, bool pressed);
  void routeKeys();
  void routeTrackKeys();

  void newSession();
  void primaryAction();
  void returnToMenu();
  void pressFeedback();
  void flashItem(MenuItemId item);
  void activateItem(MenuItemId item);
  void toggleFromKeyboard(MenuItemId item);
  void placeRecord();
  void openSigning(Signing signing);
  void initialsEdited(const std::string& text);
  void rename(const std::string& typed);
  void finishSigning();
  void openHall(HallOrigin origin, std::optional<double> landingAt = std::nullopt);
  void closeHall();
  void closeGuide();
  void watchRow(const HallRow& row);
  void exportRow(const HallRow& row);
  void watchFile(const std::filesystem::path& file);
  void endReplay(bool left);
  void tellReplay(const std::string& line);
  void finishStep();
  void updateSound();
  void stepTrack(int direction);

  SafeFrame safeFrame() const;
  double pixelScale() const;
  // The pointer in surface pixels, relative to the safe frame.
  SurfacePoint safePointer() const;
  Shelf shelfShown() const;
  const std::vector<HallRow>& rowsOf(const Shelf& shelf) const;
  void forgetRows() { rowsCache_.reset(); }
  MenuSettings menuSettings() const;
  bool anyCard() const { return hall_ || signing_ || guide_; }
  bool studioFocus() const;

  Input& input_;
  ControllerHost& host_;
  LaunchPairs pairs_;
  LaunchSettings launch_;
  std::optional<InsetOverride> insets_;
  KeyValueStore* store_;
  SilentAudioFacade silentAudio_;
  AudioFacade* audio_;
  EventLog eventLog_;
  RunReporter reporter_;
  RunReportSink reportSink_;
  std::optional<ConsoleEventSink> consoleSink_;
  std::vector<TelemetrySink*> sinks_;
  AudioSettings audioSettings_;
  ArenaSettings arenaSettings_;
  std::unique_ptr<GameAudio> sound_;
  std::unique_ptr<RunSession> session_;
  Shelf sessionShelf_;
  std::unique_ptr<ScreenRenderer> renderer_;
  Notice notice_;
  InitialsEntry entry_;
  Surface* studioSign_ = nullptr;

  bool orbitsChosen_ = false;
  std::optional<MenuItemId> focus_;
  bool menuHidden_ = false;
  std::optional<MenuFlash> flash_;
  double overlayTime_ = 0;
  std::optional<std::string> guide_;
  std::optional<HallCardState> hall_;
  std::unique_ptr<ReplayRun> replay_;
  std::filesystem::path replayFolder_;
  std::ostream* console_;
  std::optional<Signing> signing_;
  RunState previous_ = RunState::Boot;
  mutable std::optional<std::pair<Shelf, std::vector<HallRow>>> rowsCache_;
  bool handCursor_ = false;
};

}  // namespace podem
