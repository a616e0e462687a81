#include "app/app_controller.h"

#include <algorithm>
#include <cmath>

#include "core/game_config.h"
#include "patterns/pattern_library.h"
#include "render/menu/menu_layout.h"
#include "render/screens/guide_layout.h"
#include "render/screens/hall_layout.h"
#include "render/screens/overlay_layout.h"
#include "render/screens/sign_layout.h"
#include "render/shared/safe_frame.h"
#include "store/hall_of_fame.h"
#include "store/initials.h"
#include "store/launch_arguments.h"
#include "store/launch_parameters.h"

namespace podem {
namespace {

constexpr int kEventLogCapacity = 800;

struct Arrow {
  const char* key;
  int dx;
  int dy;
};

constexpr Arrow kArrows[] = {
    {"ArrowUp", 0, -1}, {"ArrowRight", 1, 0}, {"ArrowDown", 0, 1}, {"ArrowLeft", -1, 0}};

bool hasKey(const LaunchPairs& pairs, std::string_view key) {
  return std::any_of(pairs.begin(), pairs.end(), [key](const auto& pair) { return pair.first == key; });
}

int shelfIndex(const Shelf& shelf) {
  const auto all = shelves();
  const auto found = std::find(all.begin(), all.end(), shelf);
  return found == all.end() ? 0 : static_cast<int>(found - all.begin());
}

HallEntryView entryView(const HallRow& row) {
  return {row.score, row.name, row.runTime, row.at};
}

}  // namespace

AppController::AppController(ControllerOptions options, Input& input, ControllerHost& host)
    : input_(input),
      host_(host),
      pairs_(std::move(options.launch)),
      launch_(readLaunchSettings(pairs_, options.launchTimeMs, patternIds())),
      insets_(readInsetOverride(pairs_)),
      store_(options.store),
      audio_(options.audio ? options.audio : &silentAudio_),
      eventLog_(store_, kEventLogKey, kEventLogCapacity),
      reporter_(!launch_.reportingOff && options.reportSend, kGameVersion, kDesktopPlatform,
                options.reportSend, store_, options.randomHex),
      reportSink_(reporter_,
                  [this] { return reportMode(currentChoice().orbits, arenaSettings_.difficulty()); }),
      audioSettings_(store_),
      arenaSettings_(store_) {
  if (launch_.freshSeed && options.console) *options.console << freshSeedLine(launch_.seed) << std::endl;
  reporter_.recover();
  sinks_.push_back(&eventLog_);
  if (launch_.debug && options.console) sinks_.push_back(&consoleSink_.emplace(*options.console));
  sinks_.push_back(&reportSink_);
  if (options.sound) {
    sound_ = options.sound(audioSettings_, launch_);
    audio_ = &sound_->facade();
  }
  newSession();
  renderer_ = std::make_unique<ScreenRenderer>(launch_);
  entry_.onChange([this](const std::string& text) { rename(text); });
  if (launch_.signPlace) {
    signing_ = Signing{0, sessionShelf_, *launch_.signPlace, "", readSignature(store_), false};
  }
}

EngineCallbacks AppController::callbacks(std::function<Canvas*()> context) {
  EngineCallbacks callbacks;
  callbacks.update = [this](double) { update(); };
  callbacks.postRender = [this, context = std::move(context)] {
    const SurfaceLayout layout = host_.surfaceLayout();
    if (Canvas* canvas = context ? context() : nullptr) postRender(*canvas, layout.width, layout.height);
  };
  return callbacks;
}

// --- current choice, shelves and rows -------------------------------------------------------

Shelf AppController::currentChoice() const {
  const bool launchOrbits = hasKey(pairs_, "orbits") && !orbitsChosen_;
  return {launchOrbits ? launch_.orbitCount : arenaSettings_.orbits(), arenaSettings_.difficulty()};
}

Shelf AppController::shelfShown() const {
  if (hall_) return hall_->shelf;
  return session_->state() == RunState::Ready ? currentChoice() : sessionShelf_;
}

const std::vector<HallRow>& AppController::rowsOf(const Shelf& shelf) const {
  if (!rowsCache_ || !(rowsCache_->first == shelf)) {
    rowsCache_.emplace(shelf, readRows(store_, shelf.orbits, shelf.difficulty));
  }
  return rowsCache_->second;
}

MenuSettings AppController::menuSettings() const {
  return {currentChoice().orbits, arenaSettings_.difficulty(), audioSettings_.musicMode(),
          audioSettings_.sound()};
}

// --- surface ----------------------------------------------------------------------------------

double AppController::pixelScale() const {
  const SurfaceLayout layout = host_.surfaceLayout();
  return layout.display.width > 0 ? layout.width / layout.display.width : 1.0;
}

SafeFrame AppController::safeFrame() const {
  const SurfaceLayout layout = host_.surfaceLayout();
  SafeInsets insets;
  if (insets_) insets = {insets_->top, insets_->right, insets_->bottom, insets_->left};
  return computeSafeFrame(layout.width, layout.height, pixelScale(), insets);
}

SurfacePoint AppController::safePointer() const {
  const SafeFrame safe = safeFrame();
  const SurfacePoint p = input_.pointer();
  return {p.x - safe.x, p.y - safe.y};
}

bool AppController::studioFocus() const {
  if (session_->state() != RunState::Ready || anyCard() || menuHidden_ || !studioSign_) return false;
  const SafeFrame safe = safeFrame();
  const SurfacePoint p = safePointer();
  return studioHit(p.x, p.y, safe.width, safe.height, pixelScale());
}

// --- sessions ---------------------------------------------------------------------------------

void AppController::newSession() {
  const Shelf choice = currentChoice();
  RunSessionOptions options;
  options.config = applyPreset(baseConfig(), choice.difficulty);
  options.inspector = launch_;
  options.inspector.orbitCount = choice.orbits;
  options.telemetrySinks = sinks_;
  options.storage = store_;
  options.audio = audio_;
  options.difficulty = choice.difficulty;
  session_ = std::make_unique<RunSession>(std::move(options));
  sessionShelf_ = choice;
  forgetRows();
}

void AppController::primaryAction() {
  if (session_->state() == RunState::Ready && !(currentChoice() == sessionShelf_)) newSession();
  session_->handlePrimaryInput(host_.monotonicMs());
}

void AppController::returnToMenu() {
  reporter_.runEnd("menu", {session_->score(), std::nullopt});
  newSession();
  focus_.reset();
  flash_.reset();
}

void AppController::pressFeedback() {
  audio_->unlock();
  audio_->press();
}

// --- menu items -------------------------------------------------------------------------------

// The activated item flashes, takes the keyboard focus, shows its new value and sounds the press.
void AppController::flashItem(MenuItemId item) {
  flash_ = MenuFlash{item, 0};
  focus_ = item;
  const bool arena = item == MenuItemId::Orbits || item == MenuItemId::Difficulty;
  notice_.show(itemNotice(item, menuSettings()), arena ? "arena" : "sound");
  audio_->press();
}

void AppController::activateItem(MenuItemId item) {
  audio_->unlock();
  switch (item) {
    case MenuItemId::Orbits:
      orbitsChosen_ = true;
      arenaSettings_.nextOrbits();
      break;
    case MenuItemId::Difficulty:
      arenaSettings_.nextDifficulty();
      break;
    case MenuItemId::Music:
      audioSettings_.nextMusic();
      break;
    case MenuItemId::Sound:
      audioSettings_.toggle(menuItemKey(item));
      break;
    case MenuItemId::Hall:
      openHall(HallOrigin::Menu);
      return;
    case MenuItemId::Guide:
      guide_ = std::string(kGuideEntries.front().id);
      return;
  }
  flashItem(item);
}

// "KeyM" switches music off or back to all, "KeyS" switches sound.
void AppController::toggleFromKeyboard(MenuItemId item) {
  audio_->unlock();
  audioSettings_.toggle(menuItemKey(item));
  flashItem(item);
}

// --- hall and signing -------------------------------------------------------------------------

void AppController::placeRecord() {
  const std::optional<RunRecord> record = session_->runRecord();
  if (!record) return;
  const double at = host_.wallClockMs();
  const std::optional<int> place = placeRun(store_, *record, at);
  if (!place) return;
  forgetRows();
  signing_ = Signing{at, {record->orbits, record->difficulty}, *place, "", readSignature(store_), false};
}

void AppController::rename(const std::string& typed) {
  if (!signing_) return;
  signing_->name = normaliseInitials(typed);
  entry_.setValue(signing_->name);
  if (launch_.signPlace) return;
  signRow(store_, signing_->shelf, signing_->at, signing_->name);
  forgetRows();
}

void AppController::finishSigning() {
  rename(finalInitials(signing_->name, signing_->suggestion));
  entry_.close();
  host_.setTextEntry(false);
  std::optional<double> landing = signing_->at;
  if (launch_.signPlace) {
    const auto& rows = rowsOf(shelfShown());
    const auto index = static_cast<std::size_t>(signing_->place - 1);
    landing = index < rows.size() ? std::optional<double>(rows[index].at) : std::nullopt;
  }
  signing_.reset();
  openHall(HallOrigin::Over, landing);
}

void AppController::openHall(HallOrigin origin, std::optional<double> landingAt) {
  const Shelf shelf = shelfShown();
  HallCardState card{origin, overlayTime_, shelf, landingAt, 0};
  const double rows = static_cast<double>(rowsOf(shelf).size());
  card.landingStart = overlayTime_ + 0.06 * std::max(1.0, rows) + 0.3;
  hall_ = card;
}

void AppController::closeHall() {
  const bool fromMenu = hall_->origin == HallOrigin::Menu;
  hall_.reset();
  if (fromMenu) {
    focus_ = MenuItemId::Hall;
  } else {
    focus_.reset();
  }
}

void AppController::closeGuide() {
  guide_.reset();
  focus_ = MenuItemId::Guide;
}

// --- the update callback ----------------------------------------------------------------------

bool AppController::routeSigning(bool pressed) {
  if (!signing_) return false;
  if (pressed) {
    const SafeFrame safe = safeFrame();
    const SurfacePoint p = safePointer();
    const auto hit = signHit(p.x, p.y, safe.width, safe.height, pixelScale());
    if (hit == SignControl::Slots) {
      pressFeedback();
      signing_->typing = true;
      rename(signing_->name.empty() ? signing_->suggestion : signing_->name);
      entry_.open(signing_->name);
      host_.setTextEntry(true);
    } else if (hit == SignControl::Done) {
      pressFeedback();
      finishSigning();
      return true;
    }
  }
  if (signing_->typing && input_.keyPressed("Backspace")) entry_.erase();
  if (input_.keyPressed("Enter") || input_.keyPressed("Escape") || input_.keyPressed("Space")) {
    pressFeedback();
    finishSigning();
  }
  return true;
}

bool AppController::routeHall(bool pressed) {
  if (!hall_) return false;
  const bool fromMenu = hall_->origin == HallOrigin::Menu;
  std::optional<HallControl> action;
  if (pressed) {
    const SafeFrame safe = safeFrame();
    const SurfacePoint p = safePointer();
    const int rows = static_cast<int>(rowsOf(hall_->shelf).size());
    action = fromMenu ? hallHit(p.x, p.y, safe.width, safe.height, pixelScale(), rows) : HallControl::Back;
  }
  if (fromMenu && input_.keyPressed("ArrowLeft")) action = HallControl::Prev;
  if (fromMenu && input_.keyPressed("ArrowRight")) action = HallControl::Next;
  if (input_.keyPressed("Escape") || input_.keyPressed("Enter") || input_.keyPressed("Space"))
    action = HallControl::Back;
  if (action == HallControl::Back) {
    pressFeedback();
    closeHall();
  } else if (action) {
    pressFeedback();
    hall_->shelf = stepShelf(hall_->shelf, action == HallControl::Prev ? -1 : 1);
    hall_->openedAt = overlayTime_;
    forgetRows();
  }
  if (fromMenu) session_->update(kStep);
  return true;
}

bool AppController::routeGuide(bool pressed) {
  if (!guide_ || session_->state() != RunState::Ready) return false;
  const SafeFrame safe = safeFrame();
  if (pressed) {
    const SurfacePoint p = safePointer();
    pressFeedback();
    const auto hit = guideHit(p.x, p.y, safe.width, safe.height, pixelScale());
    if (hit == kGuideBack) {
      closeGuide();
    } else if (hit) {
      guide_ = std::string(hit->entry);
    }
  }
  for (const Arrow& arrow : kArrows) {
    if (guide_ && input_.keyPressed(arrow.key)) {
      guide_ = guideStep(*guide_, arrow.dx, arrow.dy, safe.width, safe.height, pixelScale());
    }
  }
  if (guide_ && (input_.keyPressed("Escape") || input_.keyPressed("Enter") || input_.keyPressed("Space"))) {
    pressFeedback();
    closeGuide();
  }
  session_->update(kStep);
  return true;
}

void AppController::routeOverlayButtons(RunState state, bool pressed) {
  std::optional<OverlayButtonId> hit;
  if (pressed) {
    const SurfacePoint p = input_.pointer();
    hit = overlayHit(p.x, p.y, pixelScale(), state, safeFrame());
  }
  const std::optional<MenuItemId> item = hit ? menuItemOf(*hit) : std::nullopt;
  if (hit == OverlayButtonId::Menu) {
    pressFeedback();
    returnToMenu();
  } else if (hit == OverlayButtonId::TrackPrev || hit == OverlayButtonId::TrackNext) {
    pressFeedback();
    if (state == RunState::Paused) stepTrack(hit == OverlayButtonId::TrackNext ? 1 : -1);
  } else if (item) {
    activateItem(*item);
    focus_.reset();
    flash_.reset();
  } else if (hit == OverlayButtonId::Primary || input_.keyPressed("Space") || input_.keyPressed("Enter")) {
    pressFeedback();
    primaryAction();
  }
}

void AppController::routeScreens(RunState state, bool pressed, const std::optional<MenuItemId>& pressedItem) {
  const bool ready = state == RunState::Ready;
  const SurfacePoint pointer = input_.pointer();
  const SafeFrame safe = safeFrame();
  const SurfacePoint p = safePointer();
  if (state == RunState::Playing && pressed &&
      overlayHit(pointer.x, pointer.y, pixelScale(), state, safe) == OverlayButtonId::Pause) {
    pressFeedback();
    session_->togglePause();
  } else if (pressedItem) {
    activateItem(*pressedItem);
  } else if (ready && focus_ && input_.keyPressed("Enter")) {
    activateItem(*focus_);
  } else if (ready) {
    if ((pressed && playHit(p.x, p.y, safe.width, safe.height, pixelScale())) || input_.keyPressed("Space")) {
      pressFeedback();
      primaryAction();
    }
  } else if (state == RunState::Paused || state == RunState::GameOver) {
    routeOverlayButtons(state, pressed);
  } else if (pressed || input_.keyPressed("Space") || input_.keyPressed("Enter")) {
    primaryAction();
  }
}

void AppController::routeKeys() {
  if (session_->state() == RunState::Ready) {
    for (const Arrow& arrow : kArrows) {
      if (input_.keyPressed(arrow.key)) focus_ = nextFocus(focus_, arrow.dx, arrow.dy);
    }
  }
  if (input_.keyPressed("Escape") || input_.keyPressed("KeyP")) {
    pressFeedback();
    session_->togglePause();
  }
  if (session_->state() != RunState::Ready || anyCard()) {
    menuHidden_ = false;
  } else if (input_.keyPressed("KeyO")) {
    menuHidden_ = !menuHidden_;
    focus_.reset();
  }
  if (input_.keyPressed("KeyM")) toggleFromKeyboard(MenuItemId::Music);
  if (input_.keyPressed("KeyS")) toggleFromKeyboard(MenuItemId::Sound);
}

// Tracks may be skipped during a run and its pause: the right arrow (or D) forward, the left back.
void AppController::routeTrackKeys() {
  if (!tracksMaySkip(session_->state())) return;
  if (input_.keyPressed("ArrowRight")) stepTrack(1);
  if (input_.keyPressed("ArrowLeft")) stepTrack(-1);
}

void AppController::update() {
  reporter_.update(kStep, session_->isPlaying());
  overlayTime_ += kStep;
  const RunState state = session_->state();
  const bool ready = state == RunState::Ready;
  const bool pressed = input_.primaryPressed();
  std::optional<MenuItemId> pressedItem;
  if (pressed && ready && !menuHidden_ && !anyCard()) {
    const SafeFrame safe = safeFrame();
    const SurfacePoint p = safePointer();
    pressedItem = itemHit(p.x, p.y, safe.width, safe.height, pixelScale());
  }
  if (routeSigning(pressed) || routeHall(pressed) || routeGuide(pressed)) {
    finishStep();
    return;
  }
  routeScreens(state, pressed, pressedItem);
  routeKeys();
  if (!ready) routeTrackKeys();
  session_->update(kStep);
  const RunState now = session_->state();
  if (now != previous_ && now == RunState::GameOver && !launch_.signPlace) placeRecord();
  previous_ = now;
  finishStep();
}

// The end of every step: the menu flash ages, the sound follows the run, the notice ages.
void AppController::finishStep() {
  if (flash_) flash_->age += kStep;
  updateSound();
  notice_.update(kStep);
}

// Music by state, the loop beds and the saucer's cues, from the session and the saucer last drawn;
// a run track that followed the last one by itself is announced.
void AppController::updateSound() {
  if (!sound_) return;
  const RunSnapshot snap = session_->snapshot();
  std::optional<SaucerSighting> sighting;
  if (const auto& saucer = renderer_->arena().lastSaucer())
    sighting = SaucerSighting{saucer->lamps, saucer->phase, saucer->haul};
  const AudioStep step{snap.state, snap.runTime, snap.fire.intensity, snap.bolt.intensity, sighting};
  if (auto title = sound_->update(step)) notice_.show(*title, "sound");
}

// The player skips a run track (PLAYING or PAUSED): the new one is named in the notice.
void AppController::stepTrack(int direction) {
  if (!sound_) return;
  notice_.show(direction > 0 ? sound_->nextTrack() : sound_->previousTrack());
}

// --- drawing ----------------------------------------------------------------------------------

ScreenState AppController::screenState() const {
  ScreenState screen;
  const SafeFrame safe = safeFrame();
  const SurfacePoint pointer = input_.pointer();
  const SurfacePoint p = safePointer();
  const double scale = pixelScale();
  const RunState state = session_->state();
  const bool ready = state == RunState::Ready;
  screen.safe = safe;
  if (sound_) screen.track = sound_->trackLabel();
  if (const auto deflection = input_.pointerDeflection())
    screen.pointer = PointerView{deflection->x, deflection->y};
  screen.notice = notice_.view();
  screen.menu = menuSettings();
  screen.menuFocus = focus_;
  if (ready && !menuHidden_) {
    if (const auto item = itemHit(p.x, p.y, safe.width, safe.height, scale)) screen.menuFocus = item;
  }
  screen.menuBare = menuHidden_;
  screen.playFocus = ready && playHit(p.x, p.y, safe.width, safe.height, scale);
  screen.studioFocus = studioFocus();
  screen.overlayFocus = overlayHit(pointer.x, pointer.y, scale, state, safe);
  screen.overlayTime = overlayTime_;
  screen.menuFlash = flash_;
  screen.pixelScale = scale;
  const auto& shown = rowsOf(shelfShown());
  if (!shown.empty() && !shown.front().name.empty()) screen.bestName = shown.front().name;
  if (signing_)
    screen.sign = SignView{signing_->place, signing_->name, signing_->suggestion, signing_->typing};
  if (guide_) screen.guide = GuideView{*guide_, guideHit(p.x, p.y, safe.width, safe.height, scale)};
  if (hall_) {
    HallView hall;
    for (const HallRow& row : shown) hall.entries.push_back(entryView(row));
    hall.orbits = hall_->shelf.orbits;
    hall.difficulty = hall_->shelf.difficulty;
    hall.age = overlayTime_ - hall_->openedAt;
    if (hall_->origin == HallOrigin::Over) {
      hall.bare = true;
    } else {
      hall.shelves = HallShelfPosition{shelfIndex(hall_->shelf), static_cast<int>(shelves().size())};
    }
    if (hall_->landingAt) hall.landed = HallLanding{*hall_->landingAt, overlayTime_ - hall_->landingStart};
    hall.focus = hallHit(p.x, p.y, safe.width, safe.height, scale, static_cast<int>(shown.size()));
    screen.hall = std::move(hall);
  }
  screen.studioSign = studioSign_;
  return screen;
}

void AppController::postRender(Canvas& canvas, int width, int height) {
  const bool hand = studioFocus();
  if (hand != handCursor_) {
    handCursor_ = hand;
    host_.setHandCursor(hand);
  }
  renderer_->render(canvas, width, height, session_->snapshot(), screenState());
}

void AppController::click(double clientX, double clientY) {
  if (session_->state() != RunState::Ready || anyCard() || menuHidden_ || !studioSign_) return;
  const SurfaceLayout layout = host_.surfaceLayout();
  const SafeFrame safe = safeFrame();
  const double k = pixelScale();
  const double x = (clientX - layout.display.left) * k - safe.x;
  const double y = (clientY - layout.display.top) * k - safe.y;
  if (!studioHit(x, y, safe.width, safe.height, k)) return;
  pressFeedback();
  host_.openStudioPage();
}

void AppController::textTyped(std::string_view text) {
  entry_.type(text);
}

void AppController::windowHidden() {
  reporter_.progress({session_->score(), std::nullopt});
}

void AppController::tornDown() {
  reporter_.closeTab({session_->score(), std::nullopt});
}

void AppController::configureEngine(EngineFrame& engine, double deviceRatio) const {
  SurfaceSettings settings;
  settings.maxSize = 2600;
  settings.pixelRatio = SurfaceSettings::choosePixelRatio(launch_.pixelCap, deviceRatio);
  settings.minAspect = 0.45;
  settings.maxAspect = launch_.maxAspect.value_or(1.35);
  engine.configure(settings);
}

}  // namespace podem
