// WAV files of clips: 16-bit PCM mono, for a designer to listen to or measure a clip outside
// the game.
#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// The file's bytes.
std::string EncodeWav(const AudioClip& clip);
// Writes it atomically; false with the reason in `error`.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error);

}  // namespace engine
