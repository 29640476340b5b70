/*
 * Turns the program's arguments into a CommandLine, or into one message saying why they cannot be
 * used. ParseCommandLine walks the arguments once from left to right, splits off a value where
 * there is one, and leaves numbers, sizes and insets to the strict helpers above it. The first bad
 * argument ends the walk, so a run reports one error at a time. Rules that tie options together
 * are checked after the walk, so the order in which options are typed does not matter to them. A
 * repeated option keeps its last value.
 */
#include "app/host/command_line.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {

namespace {

// Accepts the text only when all of it is a number that fits T. from_chars skips no spaces and
// takes no plus sign, so " 5", "+5" and "5x" fail, and a number too large for T is an error. With
// "5x" the 5 has already been written to `out` when false is returned, so `out` means nothing
// after a failure.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides 1 to 16384 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
    // "540x960" splits at index 3 into 540 and 960. Only the first x splits: "540x960x2" leaves
    // "960x2", which ParseNumber refuses, as it does the empty side of "x960".
    auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height))
        return false;
    return width >= 1 && width <= 16384 && height >= 1 && height <= 16384;
}

// "L,T,R,B": four whole or decimal numbers of pixels, none negative.
bool ParseInsets(std::string_view text, engine::SafeAreaInsets& out) {
    float values[4];
    for (int i = 0; i < 4; ++i) {
        auto comma = text.find(',');
        // The first three numbers must have a comma after them and the fourth must not: "1,2,3"
        // fails at i = 2, "1,2,3,4,5" at i = 3.
        if ((i < 3) != (comma != std::string_view::npos)) return false;
        std::string_view part = text.substr(0, comma);
        // The negated test also refuses "nan", which from_chars reads as a float and which is not
        // >= 0; the upper limit stops "inf".
        if (!ParseNumber(part, values[i]) || !(values[i] >= 0.0f) || values[i] > 16384.0f)
            return false;
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    // Written only once all four numbers have passed, so a refused text leaves `out` as it was.
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

}  // namespace

// Kept by hand: an option added to the chain in ParseCommandLine has to be added to this text as
// well, since nothing links the two.
const char* Usage() {
    return "usage: dicetower [--headless --frames N | --offscreen [--frames N] [--screenshot "
           "FILE]]\n"
           "                 [--size WxH] [--fullscreen] [--msaa N] [--designer] [--data-dir DIR]\n"
           "                 [--seed S]\n"
           "                 [--assets DIR] [--level NAME] [--safe-area L,T,R,B]\n"
           "                 [--language CODE]\n"
           "                 [--autoplay [--levels N] [--report FILE]]\n"
           "       dicetower --help | --version\n"
           "\n"
           "  (no mode)          play in a window\n"
           "  --headless         run without a window or GPU; needs --frames or --autoplay\n"
           "  --offscreen        render without a window\n"
           "  --frames N         stop after N frames of 1/60 s\n"
           "  --screenshot FILE  with --offscreen: write the last frame as PNG\n"
           "  --size WxH         window or picture size in pixels (default 540x960)\n"
           "  --fullscreen       fill the screen (window mode)\n"
           "  --msaa N           multisampling with N samples (0: none; window mode); by\n"
           "                     default 4 on a GPU and none on a software rasteriser\n"
           "  --designer         the designer's tool keys in the window: F1 lists them, F2\n"
           "                     collects the chest, F3/F4 normal/grayed looks, F5-F7 the\n"
           "                     tower's shakes, F9 reloads the level and template files, F12\n"
           "                     clears all game data\n"
           "  --data-dir DIR     folder of the save file, preferences and analytics log\n"
           "  --seed S           seed of the random generator (a whole number)\n"
           "  --assets DIR       designer data from DIR (its Resources/) instead of the built-in\n"
           "  --level NAME       play Resources/Levels/NAME.json (a designer's loop): tutorial\n"
           "                     off, the stored progress left as it was\n"
           "  --language CODE    show the game in this language (en, de, es, fr, ...) for this\n"
           "                     run; the language chosen in the settings is left as it was\n"
           "  --safe-area L,T,R,B  pixels of the display a phone's notch and bars cover, per edge\n"
           "  --autoplay         the built-in player plays, then the game quits (any mode;\n"
           "                     headless needs no --frames)\n"
           "  --levels N         with --autoplay: levels to finish (default 10)\n"
           "  --report FILE      with --autoplay: write the results as JSON\n"
           "  --help             this text\n"
           "  --version          the game's version\n"
           "\n"
           "keys in the window: arrow keys or Tab move the focus over the blocks the dice\n"
           "allow, the open chest and the buttons; Enter or Space takes it; Esc closes a\n"
           "panel or opens the settings; F11 switches full screen\n";
}

// An empty result covers Help and Version as well as Run, so the caller has to look at
// `out.action` before starting a game. When a message is returned, `out` may be partly filled with
// the options read before the error.
std::optional<std::string> ParseCommandLine(int argc, const char* const* argv, CommandLine& out) {
    out = CommandLine{};
    LaunchOptions& o = out.options;
    bool headless = false;
    bool offscreen = false;
    bool levelsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> inline_value;
        // Only arguments that begin with -- are split, and at their first =, so "--report=a=b"
        // gives the value "a=b". "--seed=" gives an empty value, which counts as given and is then
        // refused as a number.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inline_value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // The option's value: after '=' or the next argument.
        auto value = [&](std::string_view& v) -> bool {
            if (inline_value) {
                v = *inline_value;
                return true;
            }
            if (i + 1 >= argc) return false;
            // Moving i past the value keeps the loop from reading it as an option. The next
            // argument is taken whatever it looks like: "--report --autoplay" names the report
            // file "--autoplay" and does not switch autoplay on.
            v = argv[++i];
            return true;
        };
        // A switch typed with a value fails this test, misses its own branch and falls through to
        // the one near the end that says it takes none.
        auto flag = [&]() { return !inline_value; };
        std::string name(arg);
        std::string_view v;

        if (arg == "--help" && flag()) {
            // Ends the walk at once: later arguments and the rules between options go unchecked,
            // while a bad argument before this one has already been reported.
            out.action = CommandLine::Action::Help;
            return std::nullopt;
        } else if (arg == "--version" && flag()) {
            out.action = CommandLine::Action::Version;
            return std::nullopt;
        } else if (arg == "--headless" && flag()) {
            headless = true;
        } else if (arg == "--offscreen" && flag()) {
            offscreen = true;
        } else if (arg == "--autoplay" && flag()) {
            o.autoplay = true;
        } else if (arg == "--levels") {
            if (!value(v)) return name + " needs a number of levels";
            if (!ParseNumber(v, o.autoplayLevels) || o.autoplayLevels < 1)
                return name + ": \"" + std::string(v) + "\" is not a number of levels (1 or more)";
            // autoplayLevels is a plain number and cannot show whether the option was typed, so
            // this flag remembers it for the check after the loop.
            levelsGiven = true;
        } else if (arg == "--report") {
            if (!value(v) || v.empty()) return name + " needs a file name";
            o.reportFile = std::string(v);
        } else if (arg == "--fullscreen" && flag()) {
            o.fullscreen = true;
        } else if (arg == "--designer" && flag()) {
            o.designer = true;
        } else if (arg == "--msaa") {
            int samples = 0;
            if (!value(v)) return name + " needs a number of samples";
            if (!ParseNumber(v, samples) || samples < 0 || samples > 16)
                return name + ": \"" + std::string(v) + "\" is not a number of samples (0 to 16)";
            // Zero is stored too and differs from leaving the option out: RunWithDisplay falls
            // back to 4 samples in a window only when nothing was given.
            o.msaa = samples;
        } else if (arg == "--frames") {
            // Parsed into a plain int first, because o.frames is an optional that stays empty
            // unless the option was given.
            int frames = 0;
            if (!value(v)) return name + " needs a number of frames";
            if (!ParseNumber(v, frames) || frames < 0)
                return name + ": \"" + std::string(v) + "\" is not a number of frames";
            o.frames = frames;
        } else if (arg == "--seed") {
            // Unsigned, so "-1" is refused and the whole 64-bit range is accepted.
            uint64_t seed = 0;
            if (!value(v)) return name + " needs a number";
            if (!ParseNumber(v, seed))
                return name + ": \"" + std::string(v) + "\" is not a whole number";
            o.seed = seed;
        } else if (arg == "--size") {
            if (!value(v)) return name + " needs WxH";
            if (!ParseSize(v, o.width, o.height))
                return name + ": \"" + std::string(v) + "\" is not WxH (1 to 16384 pixels each)";
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return name + " needs a folder";
            o.dataDir = std::string(v);
        } else if (arg == "--assets") {
            if (!value(v) || v.empty()) return name + " needs a folder";
            o.assetsDir = std::string(v);
        } else if (arg == "--level") {
            if (!value(v) || v.empty()) return name + " needs a level's file name";
            // The name stands for one file directly in Resources/Levels, so slashes of both kinds
            // and the two dot names are refused; "extra/boss" fails, "boss" passes.
            if (v.find('/') != std::string_view::npos || v.find('\\') != std::string_view::npos ||
                v == "." || v == "..")
                return name + ": \"" + std::string(v) + "\" is a file name in Resources/Levels";
            o.level = std::string(v);
        } else if (arg == "--language") {
            if (!value(v) || v.empty()) return name + " needs a language's code";
            o.language = std::string(v);
        } else if (arg == "--safe-area") {
            engine::SafeAreaInsets insets;
            if (!value(v)) return name + " needs L,T,R,B";
            if (!ParseInsets(v, insets))
                return name + ": \"" + std::string(v) +
                       "\" is not L,T,R,B (four pixel counts, none negative)";
            o.safeArea = insets;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return name + " needs a file name";
            o.screenshot = std::string(v);
        } else if (inline_value &&
                   (arg == "--help" || arg == "--version" || arg == "--headless" ||
                    arg == "--offscreen" || arg == "--fullscreen" || arg == "--autoplay" ||
                    arg == "--designer")) {
            // Reached with a known switch that has a value attached, as in "--autoplay=1"; without
            // this branch it would be called unknown. A new switch belongs in the list above too.
            return name + " takes no value";
        } else {
            // i moves only when a value is taken, so argv[i] is still the argument as typed, with
            // any = and value.
            return "unknown option \"" + std::string(argv[i]) + "\"";
        }
    }
    if (headless && offscreen) return "choose one of --headless and --offscreen";
    o.display = headless    ? DisplayMode::Headless
                : offscreen ? DisplayMode::Offscreen
                            : DisplayMode::Window;
    // This asks whether --frames was given, not how large it is, so "--headless --frames 0"
    // passes.
    if (headless && !o.frames && !o.autoplay) return "--headless needs --frames N or --autoplay";
    // When both options are given without --autoplay, the message names --levels.
    if ((levelsGiven || o.reportFile) && !o.autoplay)
        return std::string(levelsGiven ? "--levels" : "--report") + " needs --autoplay";
    if (o.screenshot && !offscreen) return "--screenshot needs --offscreen";
    if (o.fullscreen && o.display != DisplayMode::Window) return "--fullscreen needs a window";
    // Also a test for presence: "--msaa 0" is refused outside a window just as "--msaa 4" is.
    if (o.msaa && o.display != DisplayMode::Window) return "--msaa needs a window";
    return std::nullopt;
}

}  // namespace app
