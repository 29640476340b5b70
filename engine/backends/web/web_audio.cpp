/*
 * Plays clips and a looping music track through the browser's Web Audio, with C++ methods calling
 * small JavaScript functions that share one state object kept on Module. A clip's samples are
 * uploaded on first use and then known by an integer id, the index in the page's buffer list, with
 * -1 for no buffer. Sounds and music get their own gain nodes and meet in one limiter before the
 * output. The constructor has to run first, because it creates the state the other functions read.
 */
#include "engine/backends/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace engine {

namespace {

// One context for the page. Made suspended; the first touch, click or key resumes it, and
// visibility suspends and resumes it. Without Web Audio every call does nothing. (The JS here
// compares with != only: clang-format splits JS's !== in two.)
EM_JS(void, web_audio_init, (), {
    var Ctx = window["AudioContext"] || window["webkitAudioContext"];
    var a = {ctx : null, buffers : [], music : null, musicGain : null, plays : 0, touched : false};
    window["dicetowerAudio"] = function() {
        return {"state" : a.ctx ? a.ctx.state : "none", "plays" : a.plays, "music" : !!a.music};
    };
    Module["dtAudio"] = a;
    if (!Ctx) return;
    try {
        a.ctx = new Ctx({"latencyHint" : "interactive"});
    } catch (e) {
        return;
    }
    a.limiter = a.ctx.createDynamicsCompressor();
    a.limiter.knee.value = 0;
    a.limiter.ratio.value = 20;
    a.limiter.attack.value = 0.003;
    a.limiter.connect(a.ctx.destination);
    var resume = function() {
        // Browsers hold audio back until a user gesture, so this records one; the visibility
        // handler resumes the context only after it.
        a.touched = true;
        if (!document.hidden && a.ctx.state != "running") a.ctx.resume();
    };
    [ "pointerdown", "touchend", "mousedown", "keydown" ].forEach(function(name) {
        window.addEventListener(name, resume, {"capture" : true, "passive" : true});
    });
    document.addEventListener(
        "visibilitychange", function() {
            if (document.hidden)
                a.ctx.suspend();
            else if (a.touched)
                a.ctx.resume();
        });
});

EM_JS(void, web_audio_configure, (float thresholdDb, float release), {
    var a = Module["dtAudio"];
    if (!a.ctx) return;
    a.limiter.threshold.value = thresholdDb;
    a.limiter.release.value = release;
});

// The heap view is indexed in 4-byte floats, so the byte address is shifted right by 2: address
// 4096 is index 1024. The samples are copied into a mono buffer.
EM_JS(int, web_audio_upload, (const float* samples, int count, int rate), {
    var a = Module["dtAudio"];
    if (!a.ctx || count <= 0) return -1;
    var buffer = a.ctx.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    a.buffers.push(buffer);
    return a.buffers.length - 1;
});

// A sound asked for while the context is not running is dropped; started then, it would wait and
// play late at the resume.
EM_JS(void, web_audio_play, (int id, float gain, float rate, float delay), {
    var a = Module["dtAudio"];
    if (!a.ctx || id < 0 || a.ctx.state != "running") return;
    var source = a.ctx.createBufferSource();
    source.buffer = a.buffers[id];
    source.playbackRate.value = rate;
    var level = a.ctx.createGain();
    level.gain.value = gain;
    source.connect(level);
    level.connect(a.limiter);
    source.start(a.ctx.currentTime + delay);
    a.plays++;
});

// id < 0 fades the music out. The loop keeps its place across suspensions.
EM_JS(void, web_audio_music, (int id, float gain, float fade), {
    var a = Module["dtAudio"];
    if (!a.ctx) return;
    var now = a.ctx.currentTime;
    if (a.music) {
        var old = a.music, oldGain = a.musicGain;
        oldGain.gain.cancelScheduledValues(now);
        // Pins the level reached so far as the ramp's start, so a loop replaced halfway through
        // its fade-in goes down from there without a jump.
        oldGain.gain.setValueAtTime(oldGain.gain.value, now);
        oldGain.gain.linearRampToValueAtTime(0, now + fade);
        // The stop comes 0.05 seconds after the ramp reaches zero, so the cut is not heard.
        old.stop(now + fade + 0.05);
        a.music = null;
    }
    if (id < 0) return;
    var source = a.ctx.createBufferSource();
    source.buffer = a.buffers[id];
    source.loop = true;
    var level = a.ctx.createGain();
    level.gain.setValueAtTime(0, now);
    level.gain.linearRampToValueAtTime(gain, now + fade);
    source.connect(level);
    level.connect(a.limiter);
    source.start(now);
    a.music = source;
    a.musicGain = level;
});

}  // namespace

WebAudioBackend::WebAudioBackend() {
    web_audio_init();
}

int WebAudioBackend::BufferOf(const AudioClipPtr& clip) {
    if (!clip) return -1;
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second;
    const int id = web_audio_upload(clip->samples.data(), static_cast<int>(clip->samples.size()),
                                    clip->sampleRate);
    kept_.push_back(clip);  // the map's key stays this clip's
    buffers_.emplace(clip.get(), id);
    return id;
}

void WebAudioBackend::Play(const AudioClipPtr& clip, const PlayOptions& options) {
    web_audio_play(BufferOf(clip), options.gain, options.rate, options.delay);
}

// A null loop gives id -1 and so only fades out what is playing. The fade length is the one from
// the latest Configure.
void WebAudioBackend::SetMusic(const AudioClipPtr& loop, float gain) {
    web_audio_music(BufferOf(loop), gain, musicFade_);
}

void WebAudioBackend::Configure(const MixerSettings& settings) {
    musicFade_ = settings.musicFade;
    // Web Audio takes the threshold in decibels: a linear 0.5 becomes about -6, and 1.0 becomes 0.
    web_audio_configure(20.0f * std::log10(settings.limiterThreshold), settings.limiterRelease);
}

}  // namespace engine
