/*
 * Passes text, settings and measurements between the engine and the page's JavaScript. Strings go
 * out as UTF-8 pointers that the JavaScript decodes during the call, while insets and languages
 * come back through buffers on the caller's stack. The page's own hooks hang off
 * window.dicetowerPage, and each use first checks that it exists, so a page without it does not
 * break the game.
 */
#include "engine/backends/web/web_page.h"

#include <emscripten/emscripten.h>

#include <string_view>

#include "engine/platform/system/log.h"

namespace engine {

EM_JS(void, web_console_line, (int error, const char* text), {
    var line = UTF8ToString(text);
    if (error)
        console.error(line);
    else
        console.log(line);
});

// The page (web/index.html) defines these hooks; without them nothing is shown.
EM_JS(void, web_show_game, (), {
    if (window["dicetowerPage"]) window["dicetowerPage"]["showGame"]();
});

EM_JS(void, web_show_message, (const char* text), {
    var message = UTF8ToString(text);
    if (window["dicetowerPage"]) window["dicetowerPage"]["showMessage"](message);
});

EM_JS(void, web_announce, (const char* text), {
    if (window["dicetowerPage"]) window["dicetowerPage"]["say"](UTF8ToString(text));
});

// A probe element whose padding is env(safe-area-inset-*): computed styles give the insets.
EM_JS(void, web_read_insets, (float* out), {
    var probe = document.getElementById("safe-area-probe");
    var values = [ 0, 0, 0, 0 ];
    if (probe) {
        var style = getComputedStyle(probe);
        // parseFloat drops the unit, so "47px" becomes 47, and text with no number becomes 0.
        // SafeAreaInsets relies on this order: top, right, bottom, left.
        values =
            [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ].map(
                function(v) { return parseFloat(v) || 0; });
    }
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = values[i];
});

// The list joined by newlines into `out` (cut at `size` bytes).
EM_JS(void, web_browser_languages, (char* out, int size), {
    var list = navigator["languages"] || [navigator["language"] || ""];
    stringToUTF8(Array.prototype.join.call(list, "\n"), out, size);
});

EM_JS(void, web_remember_language, (const char* code), {
    var language = UTF8ToString(code);
    try {
        // Access to localStorage can throw where the browser blocks it; the page is still told the
        // language for this visit.
        window["localStorage"]["setItem"]("dicetower.language", language);
    } catch (e) {
    }
    if (window["dicetowerPage"]) window["dicetowerPage"]["setLanguage"](language);
});

EM_JS(int, web_prefers_reduced_motion, (), {
    return window["dicetowerPage"] && window["dicetowerPage"]["reducedMotion"] ? 1 : 0;
});

bool WebPage::PrefersReducedMotion() {
    return web_prefers_reduced_motion() != 0;
}

// "fr-FR\nen" comes back as "fr-FR" then "en"; empty entries are skipped, and with no languages
// the vector is empty. A list longer than 511 bytes loses its end, so its last entry may be cut
// short.
std::vector<std::string> WebPage::BrowserLanguages() {
    char joined[512] = {};
    web_browser_languages(joined, sizeof joined);
    std::vector<std::string> out;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (end != 0) out.emplace_back(rest.substr(0, end));
        // The last entry has no newline after it; substr has already taken it whole, so the loop
        // can end here.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return out;
}

void WebPage::RememberLanguage(const std::string& code) {
    web_remember_language(code.c_str());
}

void WebPage::RouteLogToConsole() {
    Log::SetSink([](LogLevel level, std::string_view message) {
        // Held in a local so that its characters outlive the call, which decodes them before it
        // returns.
        std::string line = Log::FormatLine(level, message);
        // Only LogLevel::Error reaches console.error; every other level goes to console.log.
        web_console_line(level == LogLevel::Error ? 1 : 0, line.c_str());
    });
}

void WebPage::ShowGame() {
    web_show_game();
}

// The page looks the name up in its own texts, then shows the result through the same hook as
// ShowMessage.
EM_JS(void, web_show_page_text, (const char* name), {
    var page = window["dicetowerPage"];
    if (page) page["showMessage"](page["text"](UTF8ToString(name)));
});

void WebPage::ShowPageText(const std::string& name) {
    web_show_page_text(name.c_str());
}

void WebPage::ShowMessage(const std::string& text) {
    web_show_message(text.c_str());
}

CssInsets WebPage::SafeAreaInsets() {
    float v[4] = {0, 0, 0, 0};
    web_read_insets(v);
    return {v[0], v[1], v[2], v[3]};
}

void WebPage::Announce(const std::string& text) { web_announce(text.c_str()); }

}  // namespace engine
