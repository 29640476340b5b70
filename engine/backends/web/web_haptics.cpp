#include "engine/backends/web/web_haptics.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {
// Milliseconds on, off, on: a tap is barely felt, a refusal is unmistakable.
constexpr int kTapMs = 20;
constexpr int kFailureOnMs = 60, kFailureOffMs = 40, kFailureAgainMs = 90;
}  // namespace

// Browsers without a motor (or that refuse before a first user gesture) ignore the call.
EM_JS(void, web_vibrate, (int on, int off, int again), {
    if (!navigator.vibrate) return;
    try {
        navigator.vibrate(off > 0 ? [ on, off, again ] : on);
    } catch (e) {
    }
});

void WebHapticsBackend::LightTap() {
    web_vibrate(kTapMs, 0, 0);
}

void WebHapticsBackend::Failure() {
    web_vibrate(kFailureOnMs, kFailureOffMs, kFailureAgainMs);
}

}  // namespace engine
