// WebEvents: the page's events, as the engine hears them. Touches and the mouse on the canvas
// go through a BrowserPointerInput into PointerEvents; `visibilitychange` is the pause
// notification (hidden: paused) and `pagehide` the quit notification (AppEvents). It installs
// the browser callbacks when made and lives as long as the page.
#pragma once

#include <string>

#include "engine/backends/web/browser_pointer_input.h"

namespace engine {

class WebEvents {
  public:
    explicit WebEvents(const std::string& canvas);
    WebEvents(const WebEvents&) = delete;
    WebEvents& operator=(const WebEvents&) = delete;

    BrowserPointerInput& pointers() { return pointers_; }
    bool paused() const { return pointers_.paused(); }
    bool quit() const { return quit_; }

    // The page was hidden or shown (also called for the state the page starts in).
    void SetHidden(bool hidden);
    // The page is going away: the quit notification, once.
    void PageHide();
    // The page came back from the browser's page cache after a pagehide.
    void PageShow();

  private:
    BrowserPointerInput pointers_;
    bool quit_ = false;
};

}  // namespace engine
