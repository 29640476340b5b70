// Appending lines to a log file in the data folder without letting it harm anything else
// there: the file is capped (past the cap it becomes "<name>.1", replacing the older one, and
// a new file starts), a link in its place is never followed, a line lands whole or not at all,
// and when the disk is nearly full lines are dropped so the save keeps its room.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CappedLogLimits {
    uint64_t max_bytes = 256 * 1024;     // one file; with the older one at most twice this
    uint64_t reserve_bytes = 1 << 20;    // free room on the disk below which lines are dropped
};

// Appends `line` and a newline to `file`. True when the whole line was written; otherwise
// false with `error` saying why, and the file is as it was.
bool AppendCappedLine(const std::filesystem::path& file, std::string_view line,
                      const CappedLogLimits& limits, std::string* error);

// Test seam: the free room the next appends see instead of the disk's (nothing: the disk's).
void SetFreeRoomForTests(std::optional<uint64_t> bytes);

}  // namespace engine
