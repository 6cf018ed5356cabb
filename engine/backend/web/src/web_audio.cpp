/*
 * Plays music and sound effects in the browser by having C++ methods call small JavaScript
 * functions that drive Web Audio. The constructor sets up the shared state in Module.fcAudio,
 * which the other calls look up and quietly do nothing without. A play request is turned into a
 * path, read from the Emscripten file system, decoded asynchronously and only then started, so
 * sounds can be paused or stopped before they are heard. Effects run through one common gain node,
 * while music goes straight to the output.
 */
#include "engine_web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

// The JS side keeps one AudioContext, the decoded buffers by path, the music and the live effects.
// A paused sound is stopped and remembers where it was; resuming starts it again from there.
// clang-format off
EM_JS(void, fc_audio_setup, (), {
    if (Module.fcAudio) return;
    var A = Module.fcAudio = { ctx: null, buffers: {}, music: null, effects: {}, nextId: 1, volume: 1 };
    var Ctor = window.AudioContext || window.webkitAudioContext;
    if (!Ctor) return;
    try { A.ctx = new Ctor(); } catch (e) { A.ctx = null; return; }
    A.effectsGain = A.ctx.createGain();
    A.effectsGain.connect(A.ctx.destination);
    A.load = function(path, then) {
        var entry = A.buffers[path];
        if (!entry) {
            // Registered before decoding finishes, so a second request for the same path joins the
            // waiting list instead of decoding again.
            entry = A.buffers[path] = { buffer: null, waiting: [] };
            var bytes;
            // Not there yet (the page brings the music after the title): asked again on arrival.
            try { bytes = FS.readFile(path); } catch (e) { delete A.buffers[path]; return; }
            // decodeAudioData detaches the buffer it is given, and bytes may be a view into a
            // larger one, so exactly this range is copied.
            var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
            A.ctx.decodeAudioData(copy, function(buffer) {
                entry.buffer = buffer;
                var w = entry.waiting; entry.waiting = [];
                w.forEach(function(f) { f(buffer); });
            }, function() { entry.failed = true; console.info('audio: cannot decode ' + path); });
        }
        if (entry.failed) return;
        if (entry.buffer) then(entry.buffer); else entry.waiting.push(then);
    };
    // A sound: its source starts once its buffer is decoded, unless stopped or paused before that.
    A.start = function(s) {
        A.load(s.path, function(buffer) {
            // Pausing and resuming during decoding queues two callbacks for one sound; the source
            // check makes the second do nothing.
            if (s.stopped || s.paused || s.source) return;
            var src = A.ctx.createBufferSource();
            src.buffer = buffer;
            src.loop = s.loop;
            src.playbackRate.value = s.rate;
            var out = s.output;
            src.connect(out);
            s.source = src;
            s.startedAt = A.ctx.currentTime;
            s.duration = buffer.duration;
            // onended also fires after stop(). By then halt has cleared s.source, so only a sound
            // that ran out by itself reaches ended().
            src.onended = function() { if (s.source === src) { s.source = null; if (!s.loop && !s.paused) s.ended(); } };
            src.start(0, s.offset % buffer.duration);
        });
    };
    // New files arrived: music that could not start for want of its file starts now.
    A.arrived = function() {
        var s = A.music;
        // A missing entry means the file could not be read. An existing one is decoding, decoded
        // or failed, so starting again would gain nothing.
        if (s && !s.stopped && !s.paused && !s.source && !A.buffers[s.path]) A.start(s);
    };
    A.halt = function(s) {
        if (!s.source) return;
        var src = s.source; s.source = null;
        var played = (A.ctx.currentTime - s.startedAt) * s.rate;
        // The position counts buffer seconds, hence the rate: offset 1, 3 s played at rate 2 and
        // duration 5 give (1 + 6) % 5 = 2.
        s.offset = s.duration ? (s.offset + played) % s.duration : 0;
        try { src.stop(); } catch (e) {}
    };
});

// Browsers usually keep a context suspended until the user interacts with the page, so this is
// needed before anything is heard.
EM_JS(void, fc_audio_resume, (), {
    var A = Module.fcAudio;
    if (A && A.ctx && A.ctx.state !== 'running') A.ctx.resume();
});

EM_JS(void, fc_audio_music, (const char* path, int loop), {
    var A = Module.fcAudio;
    if (!A || !A.ctx) return;
    if (A.music) { A.music.stopped = true; A.halt(A.music); }
    var s = { path: UTF8ToString(path), loop: !!loop, rate: 1, offset: 0, output: A.ctx.destination, ended: function() {} };
    A.music = s;
    A.start(s);
});

// op 0 pauses, 1 resumes and any other value stops and forgets the track.
EM_JS(void, fc_audio_music_op, (int op), {
    var A = Module.fcAudio;
    if (!A || !A.music) return;
    var s = A.music;
    if (op === 0) { s.paused = true; A.halt(s); }
    else if (op === 1) { if (s.paused) { s.paused = false; A.start(s); } }
    else { s.stopped = true; A.halt(s); A.music = null; }
});

EM_JS(int, fc_audio_effect, (const char* path, int loop, float pitch, float pan, float gain), {
    var A = Module.fcAudio;
    if (!A || !A.ctx) return 0;
    var p = UTF8ToString(path);
    try { if (!FS.analyzePath(p).exists) return 0; } catch (e) { return 0; }
    var id = A.nextId++;
    var g = A.ctx.createGain();
    g.gain.value = gain;
    var out = g;
    if (A.ctx.createStereoPanner) {
        // The source still connects to the gain node g, which feeds the panner; without panner
        // support the pan is ignored.
        var panner = A.ctx.createStereoPanner();
        panner.pan.value = pan;
        g.connect(panner);
        panner.connect(A.effectsGain);
    } else {
        g.connect(A.effectsGain);
    }
    var s = { path: p, loop: !!loop, rate: pitch, offset: 0, output: out, paused: !!A.effectsPaused,
              ended: function() { delete A.effects[id]; } };
    A.effects[id] = s;
    A.start(s);
    return id;
});

EM_JS(void, fc_audio_effect_op, (int op, int id), {
    var A = Module.fcAudio;
    if (!A || !A.ctx) return;
    if (op === 0) {
        var s = A.effects[id];
        // Removed by hand, because halt keeps onended from calling ended().
        if (s) { s.stopped = true; A.halt(s); delete A.effects[id]; }
        return;
    }
    A.effectsPaused = op === 1;
    Object.keys(A.effects).forEach(function(k) {
        var e = A.effects[k];
        if (op === 1) { e.paused = true; A.halt(e); }
        else if (e.paused) { e.paused = false; A.start(e); }
    });
});

EM_JS(void, fc_audio_volume, (float v), {
    var A = Module.fcAudio;
    if (A && A.ctx) A.effectsGain.gain.value = v;
});
// clang-format on

namespace eng::web {

WebAudio::WebAudio(std::string assetRoot) : root_(std::move(assetRoot)) {
    fc_audio_setup();
}

std::string WebAudio::path(const std::string& file) const {
    // With root "assets", "a.mp3" becomes "assets/a.mp3", while "/tmp/a.mp3" stays as it is.
    if (!file.empty() && file[0] == '/')
        return file;
    return root_.empty() ? file : root_ + "/" + file;
}

void WebAudio::resumeContext() {
    fc_audio_resume();
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    fc_audio_music(path(file).c_str(), loop ? 1 : 0);
    // The flags follow what was asked for, not what is heard: the file may still be decoding or
    // yet to arrive.
    musicPlaying_ = true;
    musicPaused_ = false;
}

void WebAudio::pauseBackgroundMusic() {
    if (!musicPlaying_ || musicPaused_)
        return;
    fc_audio_music_op(0);
    musicPaused_ = true;
}

void WebAudio::resumeBackgroundMusic() {
    if (!musicPlaying_ || !musicPaused_)
        return;
    fc_audio_music_op(1);
    musicPaused_ = false;
}

void WebAudio::stopBackgroundMusic() {
    fc_audio_music_op(2);
    musicPlaying_ = false;
    musicPaused_ = false;
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // NaN, infinite, zero or negative pitch plays at normal speed; others are limited, so 8
    // becomes 4 and 0.1 becomes 0.25.
    const float rate = std::isfinite(pitch) && pitch > 0 ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const float g = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    const int id = fc_audio_effect(path(file).c_str(), loop ? 1 : 0, rate, p, g);
    if (id <= 0)
        log("audio: cannot play \"%s\"", file.c_str());
    // A non-zero handle means the file exists, not that it decoded, since decoding finishes after
    // this returns.
    return id > 0 ? static_cast<unsigned>(id) : 0;
}

void WebAudio::stopEffect(unsigned id) {
    if (id)
        fc_audio_effect_op(0, static_cast<int>(id));
}

void WebAudio::pauseAllEffects() {
    fc_audio_effect_op(1, 0);
}

void WebAudio::resumeAllEffects() {
    fc_audio_effect_op(2, 0);
}

void WebAudio::setEffectsVolume(float volume) {
    // A non-finite volume keeps the previous one; 1.5 becomes 1. Music does not pass through this
    // gain and keeps its level.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    fc_audio_volume(volume_);
}

}  // namespace eng::web
