// The fuzz targets: each takes one input and returns, or aborts naming the rule the input
// broke (a sanitizer report ends it the same way). libfuzzer_main.cpp runs one of them under
// libFuzzer; fuzz_inputs_test.cpp runs every stored input through all of them in the suite.
// Before the first call the caller points the persistent data folder at a scratch folder the
// targets may empty, and sets the assets root (read only).
#pragma once

#include <string_view>

namespace fuzz {

// Raw bytes as the save file "qfpp", read into a progress record.
void SaveFileTarget(std::string_view bytes);
// JSON text as a level definition.
void LevelTarget(std::string_view text);
// JSON text as each configuration kind in turn.
void ConfigurationTarget(std::string_view text);
// Raw bytes as the preference store's file, read and written through.
void PreferencesTarget(std::string_view bytes);
// JSON text as a screen template, read with the screens' kinds and built in a fresh runtime.
void ScreenTemplateTarget(std::string_view text);
// Raw bytes as the font file, checked whole and, when it passes, built into a font atlas.
void FontFileTarget(std::string_view bytes);

struct Target {
    const char* name;  // also the folder of its inputs under tests/data/fuzz-*/
    void (*run)(std::string_view input);
};

inline constexpr Target kTargets[] = {
    {"save_file", &SaveFileTarget},
    {"level", &LevelTarget},
    {"configuration", &ConfigurationTarget},
    {"preferences", &PreferencesTarget},
    {"screen_template", &ScreenTemplateTarget},
    {"font_file", &FontFileTarget},
};

}  // namespace fuzz
