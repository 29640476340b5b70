// Log: the engine's log, with info and error lines. Lines go to stderr as "I text" / "E text"
// unless a sink is installed (tests capture lines with ScopedLogCapture). Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
  public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);

    // Receives every line; an empty sink restores stderr. Returns the sink it replaces.
    using Sink = std::function<void(LogLevel level, std::string_view message)>;
    static Sink SetSink(Sink sink);

    // "I " or "E " followed by the message: the line as stderr shows it, without the newline.
    static std::string FormatLine(LogLevel level, std::string_view message);
};

// Collects the log's lines (as FormatLine gives them) for its lifetime; nests.
class ScopedLogCapture {
  public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line contains `text`.
    bool Contains(std::string_view text) const;

  private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace engine
