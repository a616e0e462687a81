/*
 * Builds the GL objects on a worker thread and passes them on through one shared outcome. The
 * worker fills outcome_ and then sets done_; the other side touches outcome_ only after seeing
 * done_ set or after joining, so no lock is needed. A failure is handed over the same way, with
 * its reason in the outcome.
 */
#include "app/gl_takeover.h"

#include <exception>
#include <utility>

#include "engine/gl/gl_warm_up.h"

namespace podem {

namespace {

// The presenter and the surface go before their context does, with it current.
void dropInContext(GlTakeover::Outcome& outcome) {
  if (!outcome.context) return;
  outcome.context->makeCurrent();
  outcome.surface.reset();
  outcome.presenter.reset();
  outcome.context.reset();
}

}  // namespace

// worker_ is declared last in the class, so outcome_ and done_ are initialised before the thread
// that writes them starts.
GlTakeover::GlTakeover(std::string displayName, unsigned long window, int width, int height,
                       PresentTarget target)
    : worker_([this, displayName = std::move(displayName), window, width, height, target] {
        build(displayName, window, width, height, target);
        done_ = true;
      }) {}

GlTakeover::~GlTakeover() {
  if (worker_.joinable()) worker_.join();
  if (!collected_) dropInContext(outcome_);
}

void GlTakeover::build(const std::string& displayName, unsigned long window, int width, int height,
                       const PresentTarget& target) {
  outcome_.context = EglWindowContext::create(displayName, window, outcome_.failure);
  if (!outcome_.context) {
    outcome_.contextFailed = true;
    return;
  }
  try {
    EglWindowContext* context = outcome_.context.get();
    outcome_.presenter = std::make_unique<GlPresenter>([context] { context->swap(); });
    outcome_.surface = std::make_unique<GlSurface>(width, height);
    GlWarmUp::draw(*outcome_.surface, *outcome_.presenter, target);
    // A context can be current on only one thread at a time, so the worker must let go of it
    // before handing it over.
    outcome_.context->release();
  } catch (const std::exception& error) {
    outcome_.failure = error.what();
    dropInContext(outcome_);
  }
}

std::optional<GlTakeover::Outcome> GlTakeover::poll() {
  if (collected_ || !done_) return std::nullopt;
  // Setting done_ is the worker's last act, so this join hardly waits.
  worker_.join();
  collected_ = true;
  return std::move(outcome_);
}

}  // namespace podem
