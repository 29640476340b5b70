/*
 * Mixes effects and music into a mono buffer. Play and SetMusic only add or retarget entries;
 * Render then clears the buffer, sums the voices and loops into it and runs the limiter last,
 * since that must see the full sum. Positions, fade levels and the limiter's gain carry over
 * between calls, so consecutive buffers join without a break.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(MixerSettings settings, int sampleRate)
    : settings_(settings), sampleRate_(sampleRate) {
    voices_.reserve(static_cast<size_t>(std::max(0, settings_.maxVoices)));
}

void Mixer::Play(AudioClipPtr clip, const PlayOptions& options) {
    // Interpolation needs two samples, and a rate of zero or less would never reach the clip's
    // end.
    if (!clip || clip->samples.size() < 2 || options.rate <= 0.0f) return;
    if (static_cast<int>(voices_.size()) >= settings_.maxVoices) return;
    Voice v;
    // Clip samples per output sample: a 22050 Hz clip at rate 1 on a 44100 Hz mixer steps by 0.5.
    v.step = static_cast<double>(options.rate) * clip->sampleRate / sampleRate_;
    v.gain = options.gain;
    v.wait = std::max(0, static_cast<int>(std::lround(options.delay * sampleRate_)));
    v.clip = std::move(clip);
    voices_.push_back(std::move(v));
}

void Mixer::SetMusic(AudioClipPtr loop, float gain) {
    // A loop already fading out has target 0 and does not count as current, so asking for it again
    // starts a fresh entry from its beginning.
    if (!loops_.empty() && loops_.back().target > 0.0f && loops_.back().clip == loop &&
        loops_.back().gain == gain)
        return;
    for (Loop& l : loops_) l.target = 0.0f;
    if (!loop || loop->samples.empty()) return;
    Loop l;
    l.clip = std::move(loop);
    l.gain = gain;
    loops_.push_back(std::move(l));
}

void Mixer::Render(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    MixVoices(out, frames);
    MixLoops(out, frames);
    Limit(out, frames);
}

void Mixer::MixVoices(float* out, int frames) {
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const double last = static_cast<double>(s.size() - 1);
        int i = std::min(frames, v.wait);
        v.wait -= i;
        // Stops short of the last sample because s[k + 1] must exist.
        for (; i < frames && v.position < last; ++i) {
            const size_t k = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(k));
            out[i] += v.gain * (s[k] + frac * (s[k + 1] - s[k]));
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return v.wait == 0 && v.position >= static_cast<double>(v.clip->samples.size() - 1);
    });
}

void Mixer::MixLoops(float* out, int frames) {
    const float stepLevel = 1.0f / std::max(1.0f, settings_.musicFade * sampleRate_);
    for (Loop& l : loops_) {
        const std::vector<float>& s = l.clip->samples;
        for (int i = 0; i < frames; ++i) {
            if (l.level < l.target) l.level = std::min(l.target, l.level + stepLevel);
            if (l.level > l.target) l.level = std::max(l.target, l.level - stepLevel);
            out[i] += l.gain * l.level * s[l.position];
            if (++l.position == s.size()) l.position = 0;
        }
    }
    // The exact comparison with 0 works because the fade clamps to its target.
    std::erase_if(loops_, [](const Loop& l) { return l.target == 0.0f && l.level == 0.0f; });
}

void Mixer::Limit(float* out, int frames) {
    const float threshold = std::clamp(settings_.limiterThreshold, 0.01f, 1.0f);
    const float recover =
        1.0f - std::exp(-1.0f / std::max(1.0f, settings_.limiterRelease * sampleRate_));
    for (int i = 0; i < frames; ++i) {
        const float a = std::abs(out[i]);
        // Down at once when a sample would pass the threshold, back up slowly.
        if (a * limiterGain_ > threshold) limiterGain_ = threshold / a;
        // From a gain of 1, a sample of 1.8 against a threshold of 0.9 sets the gain to 0.5 and
        // leaves at 0.9.
        out[i] *= limiterGain_;
        limiterGain_ += (1.0f - limiterGain_) * recover;
    }
}

}  // namespace engine
