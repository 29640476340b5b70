/*
 * Builds a complete WAV file in memory, header first and then the samples, and writes it to disk
 * in one atomic step.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/files/atomic_file.h"

namespace engine {

namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first, as WAV requires: 44100 in 4 bytes becomes 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    std::string out = "RIFF";
    // The RIFF size leaves out the file's first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Without the clamp, a sample of 1.5 would not fit 16 bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffffu, 2);
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error) {
    return WriteFileAtomically(path, EncodeWav(clip), error);
}

}  // namespace engine
