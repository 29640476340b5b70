#include "engine/backends/web/web_page.h"

#include <emscripten/emscripten.h>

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
        values =
            [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ].map(
                function(v) { return parseFloat(v) || 0; });
    }
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = values[i];
});

void WebPage::RouteLogToConsole() {
    Log::SetSink([](LogLevel level, std::string_view message) {
        std::string line = Log::FormatLine(level, message);
        web_console_line(level == LogLevel::Error ? 1 : 0, line.c_str());
    });
}

void WebPage::ShowGame() {
    web_show_game();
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
