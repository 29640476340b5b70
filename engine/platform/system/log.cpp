/*
 * Formats log lines and sends them to stderr, or hands level and message to a sink when one is
 * installed. Info and Error both go through Write, which looks up the process-wide sink each time.
 * ScopedLogCapture installs its own sink and puts the earlier one back when it ends.
 */
#include "engine/platform/system/log.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(LogLevel level, std::string_view message) {
    if (const Log::Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    std::string line = Log::FormatLine(level, message);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}

void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

Log::Sink Log::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

std::string Log::FormatLine(LogLevel level, std::string_view message) {
    std::string line = level == LogLevel::Error ? "E " : "I ";
    line += message;
    return line;
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds `this`, so it must not outlive the capture. Lines are not passed on to the
    // previous sink.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
        lines_.push_back(Log::FormatLine(level, message));
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    // Nested captures must end in reverse order for the right sink to return.
    Log::SetSink(std::move(previous_));
}

bool ScopedLogCapture::Contains(std::string_view text) const {
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
