/*
 * Passes text to one process-wide sink, and drops it when the text is empty or no sink is set.
 */
#include "engine/platform/services/screen_reader.h"

#include <utility>

namespace engine {

namespace {
ScreenReader::Sink& ReaderSink() {
    static ScreenReader::Sink sink;
    return sink;
}
}  // namespace

void ScreenReader::SetSink(Sink sink) { ReaderSink() = std::move(sink); }

void ScreenReader::Say(const std::string& text) {
    if (ReaderSink() && !text.empty()) ReaderSink()(text);
}

}  // namespace engine
