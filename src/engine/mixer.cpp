/*
 * Keeps the state of every channel on game time and passes the resulting plays, stops and volumes
 * to the platform. Calls that play, stop, pause or change a volume first settle the channels to
 * the present, so they act on sounds and fades as they stand now. The queries change no channel
 * and work out their answer from the clock instead. A sound leaves its channel through clear,
 * which queues its completion; update then calls what is queued.
 */
#include "engine/mixer.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace velmorra::engine {

namespace {

double clamp01(double v) {
    if (!(v > 0)) return 0;  // NaN too
    return v > 1 ? 1 : v;
}

// path answers a reference, so the empty answer needs an object that outlives the call.
const std::string kNoPath;

}  // namespace

Mixer::Mixer(Audio& audio, const Clock& clock, Log log) : audio_{audio}, clock_{clock}, log_{std::move(log)} {}

Sound Mixer::loadEffect(const std::string& path) { return load(path, false); }
Sound Mixer::loadStream(const std::string& path) { return load(path, true); }

// The key includes the stream flag, so one path loaded both ways gives two sounds. A failure is
// not remembered, and the next call tries again.
Sound Mixer::load(const std::string& path, bool stream) {
    auto key = std::make_pair(path, stream);
    if (auto found = byPath_.find(key); found != byPath_.end()) return found->second;
    auto id = audio_.load(path, stream);
    if (!id) {
        if (log_) log_(fmt::format("audio: could not load {} \"{}\"", stream ? "soundtrack" : "sound", path));
        return {};
    }
    sounds_.push_back({path, stream, id, std::nullopt});
    // The index is the count after the push: the first sound is 1 and sits at sounds_[0], which
    // leaves 0 to mean invalid.
    Sound sound{static_cast<int>(sounds_.size())};
    byPath_.emplace(std::move(key), sound);
    return sound;
}

const std::string& Mixer::path(Sound sound) const {
    if (!sound.valid() || sound.index > static_cast<int>(sounds_.size())) return kNoPath;
    return sounds_[static_cast<std::size_t>(sound.index - 1)].path;
}

Millis Mixer::duration(Sound sound) const {
    if (!sound.valid() || sound.index > static_cast<int>(sounds_.size())) return 0;
    return lengthOf(sounds_[static_cast<std::size_t>(sound.index - 1)]);
}

Millis Mixer::lengthOf(const Loaded& loaded) const {
    if (!loaded.duration) loaded.duration = std::max<Millis>(0, audio_.duration(*loaded.id));
    return *loaded.duration;
}

// A channel outside 0..kChannels visits nothing, so callers need no check of their own.
template <class Fn>
void Mixer::forChannels(int channel, Fn fn) {
    if (channel == 0) {
        for (int ch = 1; ch <= kChannels; ++ch) fn(ch, at(ch));
    } else if (valid(channel)) {
        fn(channel, at(channel));
    }
}

// A fade from 0.5 to 1 with start 1000 and time 200 gives k = 0.25 at 1050, so 0.625.
double Mixer::fadeLevel(const Fade& f, Millis t) {
    if (f.time <= 0 || t >= f.start + f.time) return f.to;
    if (t <= f.start) return f.from;
    double k = static_cast<double>(t - f.start) / static_cast<double>(f.time);
    return f.from + (f.to - f.from) * k;
}

std::optional<Millis> Mixer::stopsAt(const Channel& c) {
    std::optional<Millis> end = c.endsAt;
    if (c.fade && c.fade->stops) {
        Millis fadeEnd = c.fade->start + c.fade->time;
        if (!end || fadeEnd < *end) end = fadeEnd;
    }
    return end;
}

// A sound past its end stays on the channel until the next settle, so the time decides here and
// not the sound alone. While paused, no end can arrive.
bool Mixer::activeAt(const Channel& c, Millis now) const {
    if (!c.sound.valid()) return false;
    if (c.paused) return true;
    auto end = stopsAt(c);
    return !end || now < *end;
}

void Mixer::applyVolume(int channel, double level) {
    at(channel).volume = level;
    audio_.setVolume(channel, level);
}

// tellPlatform is false when the sound ran out by itself or a new play replaces it. A fade-out
// ends with its sound, at volume 0; an ordinary fade carries on over the silent channel.
void Mixer::clear(int channel, bool completed, bool tellPlatform) {
    Channel& c = at(channel);
    if (tellPlatform) audio_.stop(channel);
    if (c.fade && c.fade->stops) {
        c.fade.reset();
        applyVolume(channel, 0);
    }
    if (c.onComplete) completions_.emplace_back(std::move(c.onComplete), completed);
    c.onComplete = nullptr;
    c.sound = {};
    c.endsAt.reset();
    c.paused = false;
}

void Mixer::endFade(int channel) {
    Channel& c = at(channel);
    if (!c.fade) return;
    double level = c.fade->stops ? 0.0 : c.fade->to;
    c.fade.reset();
    applyVolume(channel, level);
}

void Mixer::settle(Millis now) {
    for (int ch = 1; ch <= kChannels; ++ch) {
        Channel& c = at(ch);
        if (c.paused) continue;
        if (c.sound.valid() && c.endsAt && *c.endsAt <= now) {
            // Whichever end came first decides the completion, even if both have passed: a
            // fade-out over at 300 on a sound ending at 500, settled at 600, reports false. On a
            // tie the natural end wins and reports true.
            bool fadeOutFirst = c.fade && c.fade->stops && c.fade->start + c.fade->time < *c.endsAt;
            if (!fadeOutFirst) clear(ch, true, false);
        }
        if (!c.fade) continue;
        const Fade f = *c.fade;
        if (now >= f.start + f.time) {
            if (f.stops && c.sound.valid()) {
                clear(ch, false, true);
            } else {
                endFade(ch);
            }
        } else {
            double level = fadeLevel(f, now);
            if (level != c.volume) applyVolume(ch, level);
        }
    }
}

// Settling first lets a sound that has just run out report true rather than count as replaced.
// Reserved or held channels are skipped only when a free one is looked for; a channel given by
// number is used regardless.
int Mixer::play(Sound sound, PlayOptions options) {
    Millis now = clock_.now();
    settle(now);
    if (!sound.valid() || sound.index > static_cast<int>(sounds_.size())) return 0;
    int ch = options.channel == 0 ? findFreeChannel(1) : options.channel;
    if (!valid(ch)) return 0;
    Channel& c = at(ch);
    const Loaded& loaded = sounds_[static_cast<std::size_t>(sound.index - 1)];

    // The fade has to go before clear runs, or clear would see a fade-out and set the volume to 0.
    // A channel at 0.8 that is replaced in mid fade-out thus plays the new sound at 0.8.
    double level = c.volume;
    if (c.fade) {
        level = c.fade->restore;
        c.fade.reset();
    }
    if (c.sound.valid()) clear(ch, false, false);  // the platform's play replaces it

    if (options.fadeIn > 0) {
        applyVolume(ch, 0);
        c.fade = Fade{now, options.fadeIn, 0, level, false, level};
    } else if (level != c.volume) {
        applyVolume(ch, level);
    }
    int loops = options.loops < 0 ? -1 : options.loops;
    audio_.play(ch, *loaded.id, loops);
    c.sound = sound;
    c.startedAt = now;
    c.paused = false;
    if (loops < 0) {
        c.endsAt.reset();
    } else {
        // A 3000 ms sound with loops = 2 started at 1000 ends at 1000 + 3000 * 3 = 10000. An
        // unknown length counts as 0, so the sound is over at the next settle.
        c.endsAt = now + lengthOf(loaded) * (static_cast<Millis>(loops) + 1);
    }
    // Set only after clear has queued the replaced sound's own callback.
    c.onComplete = std::move(options.onComplete);
    return ch;
}

void Mixer::stop(int channel) {
    settle(clock_.now());
    forChannels(channel, [this](int ch, Channel& c) {
        endFade(ch);
        if (c.sound.valid()) clear(ch, false, true);
    });
}

void Mixer::pause(int channel) {
    Millis now = clock_.now();
    settle(now);
    forChannels(channel, [this, now](int ch, Channel& c) {
        if (!c.sound.valid() || c.paused) return;
        c.paused = true;
        c.pausedAt = now;
        audio_.pause(ch);
    });
}

void Mixer::resume(int channel) {
    Millis now = clock_.now();
    settle(now);
    forChannels(channel, [this, now](int ch, Channel& c) {
        if (!c.sound.valid() || !c.paused) return;
        // The end and the fade move by the length of the pause, so what was left of them stays the
        // same: paused at 2000 with the end at 5000, resumed at 2600, it ends at 5600.
        Millis shift = now - c.pausedAt;
        c.startedAt += shift;
        if (c.endsAt) *c.endsAt += shift;
        if (c.fade) c.fade->start += shift;
        c.paused = false;
        audio_.resume(ch);
    });
}

void Mixer::setVolume(int channel, double volume) {
    Millis now = clock_.now();
    settle(now);
    double v = clamp01(volume);
    if (channel == 0) allVolume_ = v;
    forChannels(channel, [this, now, v](int ch, Channel& c) {
        if (c.fade && c.fade->stops && c.sound.valid()) {
            Millis t = localTime(c, now);
            Millis end = c.fade->start + c.fade->time;
            // A fade-out from 1000 to 2000 set to 0.5 at 1400 becomes a 600 ms fade from 0.5,
            // still ending at 2000. A sound replacing it then starts at 0.5.
            c.fade = Fade{t, std::max<Millis>(0, end - t), v, 0, true, v};
        } else {
            c.fade.reset();
        }
        applyVolume(ch, v);
    });
}

double Mixer::volume(int channel) const {
    if (channel == 0) return allVolume_;
    if (!valid(channel)) return 0;
    const Channel& c = at(channel);
    // The stored volume moves only when settled, so a running fade is worked out afresh.
    if (c.fade) return fadeLevel(*c.fade, localTime(c, clock_.now()));
    return c.volume;
}

void Mixer::fade(int channel, Millis time, double toVolume) {
    Millis now = clock_.now();
    settle(now);
    double to = clamp01(toVolume);
    forChannels(channel, [this, now, time, to](int ch, Channel& c) {
        // Read before the reset, while the old fade still tells the level. Replacing a fade-out
        // this way also cancels its stop.
        double from = volume(ch);
        c.fade.reset();
        if (time <= 0) {
            applyVolume(ch, to);
            return;
        }
        c.fade = Fade{localTime(c, now), time, from, to, false, to};
    });
}

void Mixer::fadeOut(int channel, Millis time) {
    Millis now = clock_.now();
    settle(now);
    forChannels(channel, [this, now, time](int ch, Channel& c) {
        if (!c.sound.valid()) return;
        double from = volume(ch);
        // A second fade-out keeps the level from before the first, not the one it had sunk to.
        double restore = c.fade ? c.fade->restore : c.volume;
        c.fade = Fade{localTime(c, now), std::max<Millis>(0, time), from, 0, true, restore};
        // The fade is set even for no time at all, because clear takes the volume to 0 only when
        // it finds a fade-out.
        if (time <= 0) clear(ch, false, true);
    });
}

bool Mixer::isChannelActive(int channel) const {
    return valid(channel) && activeAt(at(channel), clock_.now());
}

bool Mixer::isChannelPlaying(int channel) const { return isChannelActive(channel) && !at(channel).paused; }

bool Mixer::isChannelPaused(int channel) const { return isChannelActive(channel) && at(channel).paused; }

bool Mixer::isFading(int channel) const {
    if (!valid(channel)) return false;
    const Channel& c = at(channel);
    return c.fade && localTime(c, clock_.now()) < c.fade->start + c.fade->time;
}

Sound Mixer::soundOn(int channel) const { return isChannelActive(channel) ? at(channel).sound : Sound{}; }

int Mixer::findFreeChannel(int from) const {
    Millis now = clock_.now();
    // With 5 reserved the search starts at 6, even when from is 1.
    for (int ch = std::max({from, reserved_ + 1, 1}); ch <= kChannels; ++ch) {
        const Channel& c = at(ch);
        if (!c.held && !activeAt(c, now)) return ch;
    }
    return 0;
}

void Mixer::reserveChannels(int count) { reserved_ = std::clamp(count, 0, kChannels); }

void Mixer::hold(int channel) {
    if (valid(channel)) at(channel).held = true;
}

void Mixer::release(int channel) {
    if (valid(channel)) at(channel).held = false;
}

bool Mixer::isHeld(int channel) const { return valid(channel) && at(channel).held; }

int Mixer::holdFreeChannel(int from) {
    int ch = findFreeChannel(from);
    if (ch != 0) hold(ch);
    return ch;
}

void Mixer::update(Millis now) {
    settle(now);
    // Completions may play, stop or fade; what they cause is heard on the next update.
    auto due = std::move(completions_);
    // Emptied before the callbacks run, since they can queue new completions through clear; the
    // loop walks its own list, which cannot grow under it.
    completions_.clear();
    for (auto& [fn, completed] : due) fn(completed);
}

std::optional<Millis> Mixer::nextWake(Millis now) const {
    if (!completions_.empty()) return now;
    std::optional<Millis> next;
    auto consider = [&next](Millis t) {
        if (!next || t < *next) next = t;
    };
    for (const Channel& c : channels_) {
        if (c.paused) continue;
        // At 1000 a fade ending at 1010 wakes at 1010, a longer one at 1020.
        if (c.fade) consider(std::min(c.fade->start + c.fade->time, now + kFadeStep));
        if (c.sound.valid() && c.endsAt) consider(*c.endsAt);
    }
    // An end already passed but not yet settled is due now, not in the past.
    if (next && *next < now) next = now;
    return next;
}

}  // namespace velmorra::engine
