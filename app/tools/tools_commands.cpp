/*
 * Dispatches the first command-line word to the handler for that command and returns the handler's
 * exit status. RunToolsMain redirects the log to the given streams for its whole run, strips the
 * program name and the command word, and passes the remaining arguments on. The data command is
 * carried out here by DataClear, while the others go to functions from the included tool headers.
 * Usage text is assembled from the pieces those headers declare, and misuse detected here prints
 * usage on `err` and returns 2.
 */
#include "app/tools/tools_commands.h"

#include <unistd.h>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/app_info.h"
#include "app/host/data_folder_claim.h"
#include "app/tools/level_tools.h"
#include "app/tools/play_tools.h"
#include "app/tools/schema_tools.h"
#include "app/tools/sound_tools.h"
#include "app/tools/throw_tools.h"
#include "engine/platform/files/data_folder_lock.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/system/log.h"
#include "game/core/gameplay_configuration.h"

namespace app {

namespace {

constexpr const char* kDataUsage =
    "  data clear [--data-dir DIR]           delete the save file and erase the preferences\n";

constexpr const char* kDataClearUsage = "usage: dicetower-tools data clear [--data-dir DIR]\n";

// `data clear [--data-dir DIR]`: the save file and the preferences go.
int DataClear(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
    auto misuse = [&](const std::string& problem) {
        err << "dicetower-tools: data clear: " << problem << "\n" << kDataClearUsage;
        return 2;
    };
    // Help is looked for before the options are parsed and before the folder is claimed, so asking
    // for it never clears anything.
    for (std::string_view arg : args) {
        if (arg == "--help") {
            out << kDataClearUsage
                << "Deletes the save file and erases the preferences in the game's data folder\n"
                   "(DIR when given).\n";
            return 0;
        }
    }
    std::optional<std::string> dir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir") {
            // An empty DIR is refused like a missing one, so it never reaches ClaimDataFolder as a
            // folder name.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return misuse("--data-dir needs a DIR");
            dir = std::string(args[++i]);
        } else {
            return misuse("unexpected \"" + std::string(args[i]) + "\"");
        }
    }
    // Clearing under a running game would be undone by its next save.
    const DataFolderClaim folder = ClaimDataFolder(dir);
    // A nonzero refusal doubles as the exit status, and nothing has been deleted at this point.
    // `folder` stays in scope until the function returns, so whatever the claim holds is held
    // throughout the clearing.
    if (folder.refusal != 0) {
        err << "dicetower-tools: data clear: " << folder.problem << "\n";
        return folder.refusal;
    }
    game::GameplayConfiguration::ClearAllGameFiles();  // logs "All data cleared!"
    return 0;
}

}  // namespace

const char* ToolsUsage() {
    // The string is static because the function returns a pointer into it, which must stay valid
    // after the return. It is built once, on the first call. The leading std::string is what lets
    // the + signs join the C strings after it.
    static const std::string text =
        std::string("usage: dicetower-tools COMMAND [OPTIONS]\n\ncommands:\n") + kDataUsage +
        kLevelToolsUsage + kSchemaToolsUsage + kPlayToolsUsage + kThrowToolsUsage +
        kSoundToolsUsage +
        "  --help                                this text (COMMAND --help: that command's)\n"
        "  --version                             the tools' version\n";
    return text.c_str();
}

namespace {

// For the length of a command the log is its output: info lines on `out`, errors on `err`.
class LogToStreams {
  public:
    // The sink captures both streams by reference, so they must outlive this object. SetSink hands
    // back the sink it replaces, which is kept for the destructor to reinstate.
    LogToStreams(std::ostream& out, std::ostream& err) {
        previous_ = engine::Log::SetSink([&out, &err](engine::LogLevel level, std::string_view m) {
            (level == engine::LogLevel::Info ? out : err) << m << "\n";
        });
    }
    ~LogToStreams() { engine::Log::SetSink(std::move(previous_)); }
    // Copying is ruled out because each copy would put the previous sink back in its own
    // destructor, the first of them while the command was still running.
    LogToStreams(const LogToStreams&) = delete;
    LogToStreams& operator=(const LogToStreams&) = delete;

  private:
    engine::Log::Sink previous_;
};

}  // namespace

int RunToolsMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Declared before everything else so that messages logged by any command reach the streams,
    // and so that each return below restores the old sink.
    LogToStreams logOutput(out, err);
    // The views point into argv without copying, so argv must outlive the call. It must also hold
    // the program name, which is skipped here.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        err << "dicetower-tools: expected a command\n" << ToolsUsage();
        return 2;
    }
    if (args[0] == "--help") {
        out << ToolsUsage();
        return 0;
    }
    if (args[0] == "--version") {
        out << "dicetower-tools " << Version() << "\n";
        return 0;
    }
    // Handlers receive the arguments after their own command word: "level a b" passes on "a" and
    // "b". A --help that follows a command is thus left to that command.
    if (args[0] == "level") return RunLevelCommand({args.begin() + 1, args.end()}, out, err);
    if (args[0] == "schema") return RunSchemaCommand({args.begin() + 1, args.end()}, out, err);
    if (args[0] == "simulate") {
        // A bar redrawn with carriage returns is for a person watching, not for a log file.
        const bool terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
        // isatty describes the process's standard error, which matters only if `err` really is
        // std::cerr, hence the address comparison. With a string stream `terminal` is false even
        // when the program runs in a terminal.
        return RunSimulateCommand({args.begin() + 1, args.end()}, out, err, terminal);
    }
    // The built-in assets folder is the only one record-throws can use, whereas sound treats it as
    // a default that --assets replaces.
    if (args[0] == "record-throws")
        return RunRecordThrowsCommand({args.begin() + 1, args.end()}, out, err, BuiltInAssetsDir());
    if (args[0] == "sound")
        return RunSoundCommand({args.begin() + 1, args.end()}, out, err, BuiltInAssetsDir());
    // Anything but "save show" prints the same usage text. "save --help" sends it to `out` and
    // returns 0; a bare "save" or an unknown word puts the problem first, writes to `err` and
    // returns 2. The size is tested before each look at args[1].
    if (args[0] == "save") {
        if (args.size() >= 2 && args[1] == "show")
            return RunSaveShowCommand({args.begin() + 2, args.end()}, out, err);
        (args.size() >= 2 && args[1] == "--help" ? out : err)
            << (args.size() >= 2 && args[1] == "--help"
                    ? std::string()
                    : "dicetower-tools: save: expected the command \"show\"\n")
            << "usage: dicetower-tools save COMMAND\n\ncommands:\n"
            << "  save show [--data-dir DIR]            print the decoded save record as JSON\n";
        return args.size() >= 2 && args[1] == "--help" ? 0 : 2;
    }
    if (args[0] == "data") {
        if (args.size() >= 2 && args[1] == "clear")
            return DataClear({args.begin() + 2, args.end()}, out, err);
        if (args.size() >= 2 && args[1] == "--help") {
            out << "usage: dicetower-tools data COMMAND\n\ncommands:\n" << kDataUsage;
            return 0;
        }
        // A bare "data" reports that a command was expected, while "data wipe" reports the unknown
        // command "data wipe".
        err << "dicetower-tools: "
            << (args.size() < 2 ? std::string("data: expected a command")
                                : "unknown command \"data " + std::string(args[1]) + "\"")
            << "\nusage: dicetower-tools data COMMAND\n\ncommands:\n"
            << kDataUsage;
        return 2;
    }
    err << "dicetower-tools: unknown command \"" << args[0] << "\"\n" << ToolsUsage();
    return 2;
}

int RunToolsMain(int argc, const char* const* argv) {
    return RunToolsMain(argc, argv, std::cout, std::cerr);
}

}  // namespace app
