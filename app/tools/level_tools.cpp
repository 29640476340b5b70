/*
 * Rewrites, checks and creates level files from the command line. RunLevelCommand matches the
 * first word to a Verb, lets Parse split the rest, and answers wrong usage with status 2 before a
 * level file is opened. The layout verbs go on to Rewrite, files to be checked to Check, a
 * validate without files to ValidateList, and new to NewLevel; these return 1 when something is
 * refused or fails. Check and ValidateList also print Warnings, which leave the status alone.
 * Configuration is global, so the steps that use assets set the assets root first.
 */
#include "app/tools/level_tools.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "app/host/app_info.h"
#include "app/recipes/game_templates.h"
#include "app/scene/level_checks.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json_record.h"
#include "engine/platform/system/random.h"
#include "engine/render/font_atlas.h"
#include "game/core/assets_configuration.h"
#include "game/core/configuration.h"
#include "game/core/design_limits.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/level_so.h"
#include "game/core/levels_configuration.h"
#include "game/model/match.h"
#include "game/services/services_settings.h"

namespace app {

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to its source file. RunLevelCommand prints it under its own
// "commands:" heading.
const char* const kLevelToolsUsage =
    "  level generate-arrangements FILE      set every floor of a level to FullFloor\n"
    "  level randomize-arrangements FILE [--seed S]\n"
    "                                        draw every floor's layout at random\n"
    "  level check [--assets DIR] FILE...    check level files as the game does at start-up\n"
    "  level validate [--assets DIR] [FILE...]\n"
    "                                        check the whole level list (or the FILEs) as the\n"
    "                                        game does at start-up\n"
    "  level new [--assets DIR] NAME         write a new level NAME.json with the defaults\n";

namespace {

// The fixed texts of one command. RunLevelCommand compares its first argument with `name`, Misuse
// prints `name` and `usage`, and Help prints `usage` and `help`, so a renamed command changes here
// and in kLevelToolsUsage.
struct Verb {
    const char* name;
    const char* usage;  // after "dicetower-tools level "
    // Printed straight after the usage line, so it has to end with its own line break.
    const char* help;
};

const Verb kGenerate{"generate-arrangements", "generate-arrangements FILE",
                     "Replaces the layout (blockArrangement) of the level FILE by towerHeight\n"
                     "FullFloor entries. Every other key of the file is left as it was.\n"};
const Verb kRandomize{"randomize-arrangements", "randomize-arrangements FILE [--seed S]",
                      "Replaces the layout (blockArrangement) of the level FILE by towerHeight\n"
                      "entries drawn at random, repeatably with --seed S (a whole number from 0).\n"
                      "Every other key of the file is left as it was.\n"};
const Verb kCheck{"check", "check [--assets DIR] FILE...",
                  "Checks each level FILE as the game does at start-up: every field and its\n"
                  "bounds, the chest template, and the look tables of the assets in DIR (the\n"
                  "built-in assets when not given). Warns on a DoubleCoding level whose colour\n"
                  "and shape dice counts differ. Exit status 1 when a file is refused.\n"};

const Verb kValidate{
    "validate", "validate [--assets DIR] [FILE...]",
    "Without FILEs: loads every configuration and the whole level list of the assets in DIR\n"
    "(the built-in assets when not given) and makes every check the game makes at start-up:\n"
    "fields and their bounds (and no unknown keys), the list's repeat index, each level's\n"
    "layout and unlock floor within its tower, the templates' values, the screens, the dice\n"
    "tray and its recordings, the look tables, the string tables (a text a language\n"
    "leaves to English is a warning, a character the font lacks is refused). With\n"
    "FILEs: those level files, as\n"
    "`level check` does. Warnings as `level check`. Exit status 1 when anything is refused.\n"};
const Verb kNew{
    "new", "new [--assets DIR] NAME",
    "Writes Resources/Levels/NAME.json in the assets of DIR (the built-in assets when\n"
    "not given): a Classic level with the default fields, every floor FullFloor and\n"
    "the \"Chest\" template. NAME is letters, digits, '_' and '-'; an existing file is\n"
    "never replaced. Add NAME to Levels.json's AllLevels to play it.\n"};

// The words after the verb: its options and the rest.
struct Parsed {
    bool help = false;
    // Kept as text, so that a bad number can be quoted back to the user; ParseSeed converts it
    // later.
    std::optional<std::string> seed;
    std::optional<std::string> assets;
    std::vector<std::string> files;
    // Parse stops at the first problem, so the other fields may be incomplete when this is set.
    // Callers look at `help` first, then at this, and only then at `files`.
    std::string problem;  // misuse, empty when none
};

// Splits the words without judging how many files there are, which each command decides for
// itself. An option the command does not take falls through to the unknown option branch, so
// `check --seed 5` is misuse. When an option is repeated, its last value stands.
Parsed Parse(const std::vector<std::string_view>& words, bool takesSeed, bool takesAssets) {
    Parsed p;
    for (size_t i = 0; i < words.size(); ++i) {
        std::string_view w = words[i];
        if (w == "--help") {
            p.help = true;
        } else if ((w == "--seed" && takesSeed) || (w == "--assets" && takesAssets)) {
            // The word after an option is taken as its value whatever it looks like, so `--seed
            // -5` gets as far as ParseSeed and is refused there.
            if (i + 1 >= words.size()) {
                p.problem = std::string(w) + " needs a value";
                return p;
            }
            (w == "--seed" ? p.seed : p.assets) = std::string(words[++i]);
        } else if (w.size() > 1 && w[0] == '-') {
            p.problem = "unknown option \"" + std::string(w) + "\"";
            return p;
        } else {
            // A lone "-" also ends up here, since the option test above asks for more than one
            // character.
            p.files.emplace_back(w);
        }
    }
    return p;
}

// The whole text must be digits that fit 64 bits: "12x", an empty text and "-5" all fail, because
// from_chars takes no minus sign for an unsigned type.
bool ParseSeed(const std::string& text, uint64_t& seed) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && end == text.data() + text.size();
}

// Returns the status as well as printing, so that callers can write `return Misuse(...)`. Status 2
// tells a wrong command line from a command that ran and failed, which gives 1.
int Misuse(const Verb& verb, const std::string& problem, std::ostream& err) {
    err << "dicetower-tools: level " << verb.name << ": " << problem << "\n"
        << "usage: dicetower-tools level " << verb.usage << "\n";
    return 2;
}

int Help(const Verb& verb, std::ostream& out) {
    out << "usage: dicetower-tools level " << verb.usage << "\n" << verb.help;
    return 0;
}

// Replaces the layout entries of the file's JSON document and nothing else.
int Rewrite(const Verb& verb, const std::string& path, bool randomize, std::ostream& out,
            std::ostream& err) {
    // The layout is made in a default LevelSO that takes nothing from the file but towerHeight, so
    // a file with mistakes in other fields can still be given a layout.
    try {
        engine::JsonAsset asset = engine::JsonAsset::Load(path);
        game::LevelSO level;
        // The layout has one entry per floor: without a height there is nothing to lay out
        // (the game refuses such a file too). No floors is a valid (empty) layout here.
        if (!asset.Has("towerHeight"))
            throw engine::AssetError(path, "towerHeight",
                                     "missing: set the tower's height, then lay out its floors");
        engine::ReadField(asset, "towerHeight", level.towerHeight,
                          engine::Int{0, game::limits::kMaxTowerHeight});
        // Both calls fill level.blockArrangement. The random one draws from the generator that
        // RunLevelCommand seeds beforehand when --seed is given.
        if (randomize)
            level.RandomizeBlockArrangements();
        else
            level.GenerateBlockArrangements();
        // The file is read a second time as plain JSON. Writing `level` out instead would replace
        // the designer's other fields by defaults, since only the height was read into it.
        std::optional<std::string> text = engine::ReadWholeFile(path);
        if (!text) throw engine::AssetError(path, "", "cannot be read");
        auto document = engine::Json::parse(*text);
        // WriteFields gives the whole level as JSON, and just the layout entry is taken over. This
        // keeps the entries in the form the level writer uses.
        document["blockArrangement"] = engine::WriteFields(level)["blockArrangement"];
        // Everything that can refuse the file comes before this write, so a refused file stays as
        // it was. The document is laid out afresh with two-space indents, so spacing may change
        // where values do not.
        if (!engine::WriteFileAtomically(path, document.dump(2) + "\n"))
            throw engine::AssetError(path, "", "cannot be written");
        out << path << ": " << level.blockArrangement.size() << " floors written\n";
        return 0;
    } catch (const std::exception& e) {
        // Catches every standard exception, not just AssetError, because the plain JSON parse
        // above throws types of its own.
        err << "dicetower-tools: level " << verb.name << ": " << e.what() << "\n";
        return 1;
    }
}

// What the game accepts but a designer should look at twice.
std::vector<std::string> Warnings(const game::LevelSO& level) {
    // Collects remarks instead of throwing, and the callers print them without touching the exit
    // status. It reads the assets and gameplay configurations, so the assets root must already
    // point at the folder being checked.
    std::vector<std::string> warnings;
    if (level.DiceGameplayType == game::DiceGameplayType::DoubleCoding &&
        level.NumberOfDicesColors != level.NumberOfDicesShapes)
        warnings.push_back("NumberOfDicesColors (" + std::to_string(level.NumberOfDicesColors) +
                           ") and NumberOfDicesShapes (" +
                           std::to_string(level.NumberOfDicesShapes) +
                           ") differ: a throw can leave no possible move");
    const game::AssetsConfiguration& assets = game::AssetsConfiguration::instance();
    // Counted on a board built from the level, so the number follows the real layout and not
    // merely height times blocks per floor.
    const int blocks = game::Match::BuildBoard(level).BlockCount();
    // A die names a colour by its tint and a shape by its picture: a value with no entry in
    // the die-face tables, or one that looks like another the tower carries, is never named.
    auto faces = [&](const char* table, const char* face, const auto& entries, int dealt,
                     auto nameOf) {
        // A tower cannot carry more different values than it has blocks: with 6 colours dealt to 4
        // blocks, only values 0 to 3 are looked at.
        const int onTower = std::min(dealt, blocks);
        for (int v = 0; v < onTower; ++v) {
            if (v >= static_cast<int>(entries.size())) {
                warnings.push_back("dice can never name " + std::string(nameOf(v)) +
                                   ", which the tower carries: Assets.json " + table +
                                   " has no entry for it");
                // Without this the comparison below would read past the end of the table. With 5
                // values and 4 entries, value 4 gets the warning above and is compared with
                // nothing.
                continue;
            }
            // Comparing only with lower values reports each equal pair once. The index u is in
            // range as well, being below a v that has passed the size test.
            for (int u = 0; u < v; ++u)
                if (entries[u] == entries[v])
                    warnings.push_back("dice can never tell " + std::string(nameOf(u)) + " from " +
                                       nameOf(v) +
                                       ", which the tower carries: "
                                       "Assets.json " +
                                       table + " gives both the same " + face);
        }
    };
    // The dice tint a colour with its palette colour's BaseColor.
    faces("BlockColors", "colour", assets.AllBlockColorData, level.numberOfColors,
          [](int v) { return game::BlockColorNames().Name(static_cast<game::BlockColor>(v)); });
    faces("AllBlockShapeData", "picture", assets.AllBlockShapeData, level.numberOfShapes,
          [](int v) { return game::BlockShapeNames().Name(static_cast<game::BlockShape>(v)); });
    // Blocks drop into the gaps below, so the lowest a tower of b blocks gets is b over the
    // slots per floor; the count win comes at WinStateBlocksOnBoard, before any lower.
    const int win = game::GameplayConfiguration::instance().WinStateBlocksOnBoard;
    // Held between 1 and kSlotsPerFloor, so that a blocksInFloor of zero cannot make the next line
    // divide by zero.
    const int slots = std::max(1, std::min(level.blocksInFloor, game::limits::kSlotsPerFloor));
    // Division rounded up, for the last moment before the count win, when win + 1 blocks are left.
    // With win 10 and 3 slots this is (11 + 2) / 3 = 4: eleven blocks need at least four floors,
    // so an unlock floor of 3 is never reached and 4 is the least that works.
    const int lowest = (win + 1 + slots - 1) / slots;
    // A tower that starts with `win` blocks or fewer never has win + 1 blocks left, so the sum
    // says nothing about it.
    if (blocks > win && level.TreasureUnlockFloor < lowest)
        warnings.push_back("the chest can never unlock: TreasureUnlockFloor is " +
                           std::to_string(level.TreasureUnlockFloor) + ", but with " +
                           std::to_string(win + 1) + " blocks left (the count win comes at " +
                           std::to_string(win) + ") the tower still stands " +
                           std::to_string(lowest) + " floors high; raise it to " +
                           std::to_string(lowest) + " or more");
    return warnings;
}

// Handles `check`, and also `validate` when files are named. Results go to `out`, refusals and
// warnings to `err`, so a script can read the two apart.
int Check(const Parsed& p, std::ostream& out, std::ostream& err) {
    auto refuse = [&](const std::exception& e) {
        err << "dicetower-tools: level check: " << e.what() << "\n";
    };
    try {
        // The order matters: the templates take their values from the assets root, and the
        // template check needs them registered. A refusal here ends the command, as no level could
        // be judged without them.
        game::Configuration::SetAssetsRoot(p.assets ? *p.assets : BuiltInAssetsDir());
        RegisterGameTemplates();
        CheckAssetTemplates();
    } catch (const engine::AssetError& e) {
        refuse(e);
        return 1;
    }
    int status = 0;
    for (const std::string& file : p.files) {
        // The try block sits inside the loop so that one refused file does not hide the state of
        // those after it. The status stays 1 from the first refusal on, even if later files pass.
        try {
            game::LevelSO level = game::LoadLevelSO(file);
            CheckLevelCanBeBuilt(level, file);
            for (const std::string& warning : Warnings(level))
                err << "dicetower-tools: level check: " << file << ": warning: " << warning << "\n";
            out << file << ": ok\n";
        } catch (const engine::AssetError& e) {
            refuse(e);
            status = 1;
        }
    }
    return status;
}

// The whole list as the game loads it at start-up, then each level's own checks.
int ValidateList(const Parsed& p, std::ostream& out, std::ostream& err) {
    try {
        const std::string assets = p.assets ? *p.assets : BuiltInAssetsDir();
        game::Configuration::SetAssetsRoot(assets);
        // The font atlas keeps an assets folder of its own. It has to follow --assets too, or the
        // glyph check below would look at another folder's font.
        engine::FontAtlas::SetAssetsDir(assets);
        RegisterAndCheckAssets();
    } catch (const engine::AssetError& e) {
        err << "dicetower-tools: level validate: " << e.what() << "\n";
        return 1;
    }
    const game::LevelsConfiguration& list = game::LevelsConfiguration::instance();
    for (const game::LevelSOPtr& level : list.AllLevels) {
        // The loaded level carries its name but not its path, so the path is put together again
        // here, for the messages only.
        std::string file = (game::Configuration::LevelsFolder() / (level->name + ".json")).string();
        for (const std::string& warning : Warnings(*level))
            err << "dicetower-tools: level validate: " << file << ": warning: " << warning << "\n";
    }
    // A text falling back to English is a warning; one the font cannot draw is refused.
    for (const std::string& line : TextFallbacks())
        err << "dicetower-tools: level validate: " << line << " (a warning)\n";
    // Gathered in full and printed before returning, so that one run shows every missing
    // character. Any entry means status 1, and the closing "levels ok" line is left out.
    const std::vector<std::string> glyphs = MissingGlyphs();
    for (const std::string& line : glyphs) err << "dicetower-tools: level validate: " << line << "\n";
    if (!glyphs.empty()) return 1;
    // The configured index counts from 0 and the report from 1, so an index of 0 prints as level
    // 1.
    out << list.AllLevels.size() << " levels ok (repeating from level "
        << list.LevelRepeatStartIndex + 1 << ")\n";
    return 0;
}

// Dots and slashes are refused, so "../x" does not pass and the caller can add ".json" to form a
// single file name.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Expects exactly one entry in p.files, which RunLevelCommand has made sure of. A bad name counts
// as misuse and returns 2; a file already there or a failed write returns 1.
int NewLevel(const Parsed& p, std::ostream& out, std::ostream& err) {
    const std::string& name = p.files[0];
    // The name becomes a file name: nothing that could lead outside the levels folder.
    if (!IsPlainName(name))
        return Misuse(kNew, "NAME \"" + name + "\" must be 1 to 64 letters, digits, '_' or '-'",
                      err);
    try {
        // Has to come before LevelsFolder(), which gives the folder under the root set at that
        // time.
        game::Configuration::SetAssetsRoot(p.assets ? *p.assets : BuiltInAssetsDir());
        std::filesystem::path file = game::Configuration::LevelsFolder() / (name + ".json");
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            err << "dicetower-tools: level new: " << file.string()
                << " already exists; nothing written\n";
            return 1;
        }
        game::LevelSO level;
        level.name = name;
        level.TreasurePrefab = "Chest";
        // Lays out as many floors as the default height asks for, so it must follow any change to
        // the level's height.
        level.GenerateBlockArrangements();
        // The new level passes the level check before it is saved, so defaults that break a rule
        // throw here and leave no file behind.
        game::CheckLevel(level, file.string());
        game::SaveLevelSO(level, file);
        out << file.string() << ": written; add \"" << name
            << "\" to Levels.json's AllLevels to play it\n";
        return 0;
    } catch (const std::exception& e) {
        err << "dicetower-tools: level new: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

// Each branch tests in the same order: help, then a problem from Parse, then the number of files.
// `--help` therefore works without the FILE or NAME a command otherwise needs.
int RunLevelCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err) {
    auto listing = [&](std::ostream& to) {
        to << "usage: dicetower-tools level COMMAND\n\ncommands:\n" << kLevelToolsUsage;
    };
    if (args.empty()) {
        err << "dicetower-tools: level: expected a command\n";
        // The listing goes to `err` after a mistake and to `out` when asked for with --help, which
        // keeps `out` free of usage text on failure.
        listing(err);
        return 2;
    }
    if (args[0] == "--help") {
        listing(out);
        return 0;
    }
    std::vector<std::string_view> words(args.begin() + 1, args.end());
    // args[0] is a string_view, so these comparisons look at the characters and not at the
    // pointers.
    if (args[0] == kGenerate.name || args[0] == kRandomize.name) {
        bool randomize = args[0] == kRandomize.name;
        const Verb& verb = randomize ? kRandomize : kGenerate;
        // `randomize` doubles as takesSeed, so `generate-arrangements --seed 1` is refused as an
        // unknown option, not quietly ignored.
        Parsed p = Parse(words, randomize, false);
        if (p.help) return Help(verb, out);
        if (!p.problem.empty()) return Misuse(verb, p.problem, err);
        if (p.files.size() != 1) return Misuse(verb, "expected one FILE", err);
        if (p.seed) {
            uint64_t seed = 0;
            if (!ParseSeed(*p.seed, seed))
                return Misuse(verb, "--seed \"" + *p.seed + "\" is not a whole number from 0", err);
            // Seeding comes before Rewrite draws the floors, so the same seed and height repeat
            // the same layout. Without --seed the generator is left in the state it has.
            engine::Random::InitState(seed);
        }
        return Rewrite(verb, p.files[0], randomize, out, err);
    }
    if (args[0] == kCheck.name) {
        Parsed p = Parse(words, false, true);
        if (p.help) return Help(kCheck, out);
        if (!p.problem.empty()) return Misuse(kCheck, p.problem, err);
        if (p.files.empty()) return Misuse(kCheck, "expected at least one FILE", err);
        // The error_code overload makes is_directory answer false instead of throwing, so a folder
        // that cannot be looked at is reported as misuse like a missing one.
        std::error_code ec;
        if (p.assets && !std::filesystem::is_directory(*p.assets, ec))
            return Misuse(kCheck, "--assets " + *p.assets + " is not a folder", err);
        return Check(p, out, err);
    }
    if (args[0] == kValidate.name || args[0] == kNew.name) {
        const Verb& verb = args[0] == kNew.name ? kNew : kValidate;
        Parsed p = Parse(words, false, true);
        if (p.help) return Help(verb, out);
        if (!p.problem.empty()) return Misuse(verb, p.problem, err);
        std::error_code ec;
        if (p.assets && !std::filesystem::is_directory(*p.assets, ec))
            return Misuse(verb, "--assets " + *p.assets + " is not a folder", err);
        // `verb` is a reference to one of the two constants, so comparing addresses tells which
        // command is running without comparing names again.
        if (&verb == &kNew) {
            if (p.files.size() != 1) return Misuse(kNew, "expected one NAME", err);
            return NewLevel(p, out, err);
        }
        // No FILE is valid for `validate` alone and means the whole level list, whereas `check`
        // treats it as misuse.
        return p.files.empty() ? ValidateList(p, out, err) : Check(p, out, err);
    }
    err << "dicetower-tools: unknown command \"level " << args[0] << "\"\n";
    listing(err);
    return 2;
}

}  // namespace app
