// Rich text of labels: plain UTF-8 with inline sprite tags. "<sprite=N>" (N decimal digits)
// stands for icon N of the label's sprite set; anything else, malformed tags included, is
// text as written. Parsing is a pure function of the string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;  // UTF-8, empty for a sprite
    int sprite = -1;   // >= 0: index into the label's sprite set
};

// Runs in order; neighbouring text is merged into one run.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine
