// WebPage: what the game tells the page it runs in and reads from it: log lines to the
// browser's console (errors as errors), a message in place of the game when it cannot go on,
// the end of the loading screen, sentences for a screen reader, the safe-area insets of CSS
// env(safe-area-inset-*), the browser's languages and its wish for reduced motion.
#pragma once

#include <string>
#include <vector>

#include "engine/backends/web/safe_area_insets.h"

namespace engine {

class WebPage {
  public:
    // Sends the engine's log to the console: info lines to console.log, errors to console.error.
    static void RouteLogToConsole();
    // Hides the loading screen: the first frame is on its way.
    static void ShowGame();
    // Replaces the game with a message (WebGL 2 missing, assets refused, an unexpected error).
    static void ShowMessage(const std::string& text);
    // Says `text` through the page's live region (what a screen reader reads out).
    static void Announce(const std::string& text);
    // The same with one of the page's own texts, by name ("noWebgl2"), in the page's language.
    static void ShowPageText(const std::string& name);
    // The browser's preferred languages, best first (navigator.languages: "fr-FR", "en").
    static std::vector<std::string> BrowserLanguages();
    // Keeps the player's language where the page reads it before the game loads (its own
    // messages, the canvas's accessible name and <html lang> follow it at once).
    static void RememberLanguage(const std::string& code);
    // The page's prefers-reduced-motion media query now (it follows a change of the system's
    // setting).
    static bool PrefersReducedMotion();
    // The insets the page's CSS reports now, in CSS pixels.
    static CssInsets SafeAreaInsets();
};

}  // namespace engine
