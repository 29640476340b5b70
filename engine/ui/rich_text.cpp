/*
 * Splits a label's string into text and sprite runs in one forward scan, copying malformed tags
 * through as text.
 */
#include "engine/ui/rich_text.h"

namespace engine {

namespace {

constexpr std::string_view kOpen = "<sprite=";
constexpr size_t kMaxDigits = 6;  // beyond any sprite set; keeps the number in range

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    auto add_text = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Text after a sprite opens a new run; other text joins the last one, so a malformed tag
        // does not split its surroundings.
        if (runs.empty() || runs.back().sprite >= 0) runs.push_back({});
        runs.back().text += piece;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t tag = text.find(kOpen, pos);
        if (tag == std::string_view::npos) break;
        size_t digits = tag + kOpen.size(), end = digits;
        while (end < text.size() && end - digits < kMaxDigits && text[end] >= '0' &&
               text[end] <= '9')
            ++end;
        // A seventh digit also fails here, as it stands where '>' must be.
        if (end == digits || end >= text.size() || text[end] != '>') {
            add_text(text.substr(pos, digits - pos));  // not a tag: keep it as text
            // Resuming right after the opening lets "<sprite=<sprite=2>" still yield sprite 2.
            pos = digits;
            continue;
        }
        add_text(text.substr(pos, tag - pos));
        int index = 0;
        for (size_t i = digits; i < end; ++i) index = index * 10 + (text[i] - '0');
        runs.push_back({"", index});
        pos = end + 1;
    }
    add_text(text.substr(pos));
    return runs;
}

}  // namespace engine
