/*
 * Connects the mixer to an SDL audio device. Open asks for mono float samples, starts the device
 * and registers a pause handler; from then on SDL's audio thread calls Callback, which passes
 * SDL's buffer to Render. The destructor removes the handler before closing the device, so that no
 * pause event reaches a closed one.
 */
#include "engine/backends/sdl/sdl_audio.h"

#include <SDL.h>

#include "engine/platform/events/app_events.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Callback;
    // SDL keeps this raw pointer for the callback, so the backend must stay at its address while
    // the device is open.
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (backend->device_ == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    ++opened_;
    // SDL opens devices paused; the callbacks start here.
    SDL_PauseAudioDevice(backend->device_, 0);
    const unsigned device = backend->device_;
    backend->pauseHandler_ =
        AppEvents::OnPause([device](bool paused) { SDL_PauseAudioDevice(device, paused ? 1 : 0); });
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    AppEvents::Remove(pauseHandler_);
    // Closing waits for a running callback, so the mixer is not touched after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Playing() const {
    return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    // One channel, so floats equal frames: 2048 bytes are 512 samples.
    static_cast<SdlAudioBackend*>(self)->Render(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(sizeof(float)));
}

}  // namespace engine
