#include "engine/backends/web/web_events.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/events/app_events.h"
#include "engine/platform/events/key_events.h"

namespace engine {

namespace {

WebEvents* g_events = nullptr;  // the page's one instance, for the page-lifecycle callbacks

PointerPhase TouchPhase(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return PointerPhase::Down;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return PointerPhase::Move;
        default:
            return PointerPhase::Up;  // touchend, touchcancel
    }
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* user) {
    auto& pointers = static_cast<WebEvents*>(user)->pointers();
    const PointerPhase phase = TouchPhase(eventType);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        pointers.Touch(phase, t.identifier,
                       {static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
    }
    return EM_TRUE;  // no scrolling or zooming, and no mouse events made up from the touch
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* user) {
    auto& pointers = static_cast<WebEvents*>(user)->pointers();
    PointerPhase phase = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerPhase::Down
                         : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? PointerPhase::Up
                                                                 : PointerPhase::Move;
    pointers.Mouse(phase, event->button,
                   {static_cast<float>(event->targetX), static_cast<float>(event->targetY)});
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<WebEvents*>(user)->SetHidden(event->hidden);
    return EM_FALSE;
}

}  // namespace

extern "C" {
// Called from the page's pagehide / pageshow listeners.
EMSCRIPTEN_KEEPALIVE void dicetower_page_hide() {
    if (g_events) g_events->PageHide();
}
EMSCRIPTEN_KEEPALIVE void dicetower_page_show() {
    if (g_events) g_events->PageShow();
}
// A key of the page's keydown listener, by its index in kKeyNames.
EMSCRIPTEN_KEEPALIVE void dicetower_key(int index) {
    // The names SDL gives these keys, so that the game reads one vocabulary.
    static const char* const kKeyNames[] = {"Left", "Right", "Up", "Down", "Return", "Space",
                                            "Escape", "Tab"};
    if (index >= 0 && index < static_cast<int>(sizeof kKeyNames / sizeof *kKeyNames))
        KeyEvents::Push({kKeyNames[index]});
}
}

// The html5 API has no pagehide callback; the page's own listeners call back in.
EM_JS(void, web_listen_page_lifecycle, (), {
    window.addEventListener(
        "pagehide", function() { _dicetower_page_hide(); });
    window.addEventListener(
        "pageshow", function(e) {
            if (e.persisted) _dicetower_page_show();
        });
});

// The keys the game plays with go to it (and not to the page's scrolling or focus moves);
// F11 switches the page to full screen and back.
EM_JS(void, web_listen_keys, (), {
    var keys = [ "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Enter", " ", "Escape", "Tab" ];
    document.addEventListener(
        "keydown", function(e) {
            if (e.ctrlKey || e.altKey || e.metaKey) return;
            if (e.key == "F11") {
                e.preventDefault();
                if (document.fullscreenElement) document.exitFullscreen();
                else if (document.documentElement.requestFullscreen)
                    document.documentElement.requestFullscreen();
                return;
            }
            var index = keys.indexOf(e.key);
            if (index < 0) return;
            e.preventDefault();
            if (!e.repeat) _dicetower_key(index == 7 && e.shiftKey ? 0 : index);
        });
});

WebEvents::WebEvents(const std::string& canvas) {
    g_events = this;
    const char* target = canvas.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    web_listen_page_lifecycle();
    web_listen_keys();
    EmscriptenVisibilityChangeEvent status;
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden)
        SetHidden(true);
}

void WebEvents::SetHidden(bool hidden) {
    if (hidden == pointers_.paused()) return;
    pointers_.SetPaused(hidden);
    AppEvents::EmitPause(hidden);
}

void WebEvents::PageHide() {
    if (quit_) return;
    quit_ = true;
    AppEvents::EmitQuit();
}

void WebEvents::PageShow() {
    quit_ = false;
}

}  // namespace engine
