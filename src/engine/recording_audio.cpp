/*
 * Stands in for real playback: requests to load or control sounds are appended to a log, and a
 * small state per channel is updated to match. Loading settles a length and hands out an id, the
 * sound's position in the list counted from one, so lookups subtract one and 0 means no sound.
 * Requests naming an unknown sound or a channel out of range are still logged but change no
 * channel.
 */
#include "engine/recording_audio.hpp"

namespace velmorra::engine {

namespace {
const std::string kNoPath;
}

std::optional<Audio::SoundId> RecordingAudio::load(const std::string& path, bool stream) {
    std::optional<Millis> length;
    // The order decides: a path marked missing fails even when the table has a length for it. The
    // resolver may also answer nothing, which fails the load in the same way.
    if (missing_.contains(path)) {
        length.reset();
    } else if (auto found = durations_.find(path); found != durations_.end()) {
        length = found->second;
    } else if (resolver_) {
        length = resolver_(path, stream);
    } else {
        length = kDefaultDuration;
    }
    if (!length) {
        // A failed load is logged too, with sound 0, which no loaded sound can have.
        calls_.push_back({Call::Kind::Load, 0, 0, 0, 0, path});
        return std::nullopt;
    }
    // A negative length is kept as 0. The id is the list's size after the push, so the first sound
    // gets 1, and loading one path twice gives two ids.
    sounds_.push_back({path, stream, *length < 0 ? 0 : *length});
    auto id = static_cast<SoundId>(sounds_.size());
    calls_.push_back({Call::Kind::Load, 0, id, 0, 0, path});
    return id;
}

Millis RecordingAudio::duration(SoundId sound) const {
    return known(sound) ? sounds_[static_cast<std::size_t>(sound - 1)].duration : 0;
}

RecordingAudio::ChannelState* RecordingAudio::state(int channel) {
    if (channel < 1 || channel > kChannels) return nullptr;
    return &channels_[static_cast<std::size_t>(channel - 1)];
}

void RecordingAudio::play(int channel, SoundId sound, int loops) {
    calls_.push_back({Call::Kind::Play, channel, sound, loops, 0, path(sound)});
    // An unknown sound leaves whatever the channel held before. The channel's volume carries over
    // from one sound to the next.
    if (auto* s = state(channel); s && known(sound)) {
        s->sound = sound;
        s->loops = loops;
        s->paused = false;
    }
}

void RecordingAudio::stop(int channel) {
    calls_.push_back({Call::Kind::Stop, channel, 0, 0, 0, {}});
    if (auto* s = state(channel)) {
        s->sound = 0;
        s->paused = false;
    }
}

void RecordingAudio::pause(int channel) {
    calls_.push_back({Call::Kind::Pause, channel, 0, 0, 0, {}});
    if (auto* s = state(channel); s && s->sound) s->paused = true;
}

void RecordingAudio::resume(int channel) {
    calls_.push_back({Call::Kind::Resume, channel, 0, 0, 0, {}});
    if (auto* s = state(channel)) s->paused = false;
}

void RecordingAudio::setVolume(int channel, double volume) {
    calls_.push_back({Call::Kind::Volume, channel, 0, 0, volume, {}});
    if (auto* s = state(channel)) s->volume = volume;
}

std::vector<RecordingAudio::Call> RecordingAudio::calls(Call::Kind kind) const {
    std::vector<Call> out;
    for (const auto& call : calls_)
        if (call.kind == kind) out.push_back(call);
    return out;
}

std::vector<std::string> RecordingAudio::played() const {
    std::vector<std::string> out;
    for (const auto& call : calls_)
        if (call.kind == Call::Kind::Play) out.push_back(call.path);
    return out;
}

const std::string& RecordingAudio::path(SoundId sound) const {
    // The result is a reference, so the empty answer needs an object that outlives the call. A
    // reference into the list holds only until a later load makes it grow.
    return known(sound) ? sounds_[static_cast<std::size_t>(sound - 1)].path : kNoPath;
}

bool RecordingAudio::isStream(SoundId sound) const {
    return known(sound) && sounds_[static_cast<std::size_t>(sound - 1)].stream;
}

RecordingAudio::ChannelState RecordingAudio::channel(int channel) const {
    if (channel < 1 || channel > kChannels) return {};
    return channels_[static_cast<std::size_t>(channel - 1)];
}

}  // namespace velmorra::engine
