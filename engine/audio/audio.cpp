/*
 * Forwards each sound call to the backend held by the current world, looked up afresh on every
 * call, so a change of world also changes where sounds go. With no backend the calls do nothing.
 */
#include "engine/audio/audio.h"

#include "engine/platform/system/world.h"

namespace engine {

namespace {

// A device setting: a new world plays on the backend of the world around it.
struct InstalledAudio {
    static constexpr bool kInherited = true;
    // Shared ownership lets a world and the ones that inherit its setting hold one backend.
    std::shared_ptr<AudioBackend> backend;
};

AudioBackend* Installed() {
    return World::Current().Get<InstalledAudio>().backend.get();
}

}  // namespace

void Audio::Play(const AudioClipPtr& clip, const PlayOptions& options) {
    if (AudioBackend* b = Installed()) b->Play(clip, options);
}

void Audio::SetMusic(const AudioClipPtr& loop, float gain) {
    if (AudioBackend* b = Installed()) b->SetMusic(loop, gain);
}

void Audio::Configure(const MixerSettings& settings) {
    if (AudioBackend* b = Installed()) b->Configure(settings);
}

bool Audio::HasOutput() {
    return Installed() != nullptr;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    World::Current().Get<InstalledAudio>().backend = std::move(backend);
}

}  // namespace engine
