// Music and sound effects on the mixer's 21 channels: the five soundtracks on the first five,
// effects and the scenes' ambience loops on the rest.

#include <algorithm>

#include "game/app/game.hpp"
#include "game/lib/core.hpp"

namespace velmorra::game {

using engine::Millis;

namespace {
// Music plays at this share of its setting: a setting of 0.5 gives 0.45.
constexpr double kMusicShare = 0.9;
constexpr int kFirstEffectChannel = 6;

struct Soundtrack {
    Music music;
    const char* file;
    Millis fadeIn;
};
// Must stay in the order of the `Music` values, because `playAudio` finds a track by its channel
// less one.
constexpr std::array<Soundtrack, 5> kSoundtracks{{
    {Music::Main, "audio/music/soundtrack_main.mp3", 1000},
    {Music::Puzzle, "audio/music/soundtrack_puzzle.mp3", 2000},
    {Music::Seaside, "audio/music/soundtrack_seaside.mp3", 2000},
    {Music::Castle, "audio/music/soundtrack_castle.mp3", 2000},
    {Music::Sky, "audio/music/soundtrack_sky.mp3", 2000},
}};

// The enum value is the channel number itself, so Sky is channel 5 and sits at index 4 of the
// arrays.
int channelOf(Music music) { return static_cast<int>(music); }
}  // namespace

// Has to run before any sound is asked for; until then `effects_` is empty and the effect calls
// answer 0 or false.
void Core::setUpAudio() {
    auto& mixer = game_.mixer;
    mixer.reserveChannels(engine::Mixer::kMusicChannels);
    for (const auto& track : kSoundtracks) {
        soundtracks_[channelOf(track.music) - 1] = mixer.loadStream(track.file);
        mixer.setVolume(channelOf(track.music), game_.settings().musicVolume);
    }
    effects_.clear();
    // One entry for each name, in the same order, as a name's position in `kSoundNames` is used as
    // the index here.
    for (auto name : kSoundNames) effects_.push_back(mixer.loadEffect(soundFile(name)));
    for (int ch = kFirstEffectChannel; ch <= engine::Mixer::kChannels; ++ch) {
        mixer.setVolume(ch, game_.settings().soundVolume);
    }
}

int Core::playSoundFX(SoundName name, int loops, double factor) { return playSoundFXNamed(name.view(), loops, factor); }

int Core::playSoundFXNamed(std::string_view name, int loops, double factor) {
    auto it = std::find(kSoundNames.begin(), kSoundNames.end(), name);
    if (it == kSoundNames.end()) {
        engine_.log("no sound effect named " + std::string{name});
        return 0;
    }
    auto index = static_cast<std::size_t>(it - kSoundNames.begin());
    if (index >= effects_.size()) return 0;
    int channel = game_.mixer.findFreeChannel(1);
    if (channel == 0) {
        engine_.log("no free channel for " + std::string{name});
        return 0;
    }
    // With a sound volume of 0.8, a factor of 0.5 gives 0.4, while a factor of 2 gives 1.6 and is
    // cut to 1.
    double volume = std::min(1.0, game_.settings().soundVolume * factor);
    game_.mixer.setVolume(channel, volume);
    // A negative count is raised to 0, so an endless loop, which is -1, can be had only through
    // `loopSoundFX`.
    game_.mixer.play(effects_[index], {.channel = channel, .loops = std::max(0, loops)});
    soundsPlayed_.emplace_back(name);
    return channel;
}

int Core::loopSoundFX(SoundName name, double factor, int from) {
    auto it = std::find(kSoundNames.begin(), kSoundNames.end(), name.view());
    auto index = static_cast<std::size_t>(it - kSoundNames.begin());
    // A name that was not found has the index one past the last, so this catches it as well as
    // effects not yet loaded.
    if (index >= effects_.size()) return 0;
    // A `from` below 6 is raised to 6, which keeps loops off the soundtracks' channels. The caller
    // must keep the answer to end the loop with `fadeOutAudioChannel`.
    int channel = game_.mixer.holdFreeChannel(std::max(from, kFirstEffectChannel));
    if (channel == 0) {
        engine_.log("no free channel for the loop " + name.str());
        return 0;
    }
    // A loop's own factor is not capped: quiet files are played louder than the effect volume.
    game_.mixer.setVolume(channel, game_.settings().soundVolume * factor);
    game_.mixer.play(effects_[index], {.channel = channel, .loops = -1});
    soundsPlayed_.push_back(name.str());
    return channel;
}

// Takes the 0 of a failed start as it is, so callers need not check. The release is asked for
// right after the fade starts, without waiting for `time` to pass.
void Core::fadeOutAudioChannel(int channel, Millis time) {
    if (channel <= 0) return;
    game_.mixer.fadeOut(channel, time);
    game_.mixer.release(channel);
}

int Core::holdEffectChannel() { return game_.mixer.holdFreeChannel(kFirstEffectChannel); }

bool Core::playSoundFXWhenIdle(int channel, SoundName name, double factor) {
    // Turns away both the 0 of a failed `holdEffectChannel` and the music channels.
    if (channel < kFirstEffectChannel) return false;
    auto index = static_cast<std::size_t>(std::find(kSoundNames.begin(), kSoundNames.end(), name.view()) -
                                          kSoundNames.begin());
    // Set before the idle check, so a call that starts nothing still changes the volume of the
    // sound playing there.
    game_.mixer.setVolume(channel, std::min(1.0, game_.settings().soundVolume * factor));
    if (index >= effects_.size() || game_.mixer.isChannelPlaying(channel)) return false;
    game_.mixer.play(effects_[index], {.channel = channel});
    soundsPlayed_.push_back(name.str());
    return true;
}

std::optional<Music> Core::musicOfType(std::string_view type) {
    if (type == "main") return Music::Main;
    if (type == "puzzle" || type == "story") return Music::Puzzle;
    if (type == "seaside") return Music::Seaside;
    if (type == "castle") return Music::Castle;
    if (type == "sky") return Music::Sky;
    return std::nullopt;
}

// The timer and the soundtrack it is for are set and cleared together; `fadeOutAudio` relies on
// that to know whose start is waiting.
void Core::cancelPendingMusic() {
    if (pendingMusic_) engine_.timers.cancel(*pendingMusic_);
    pendingMusic_.reset();
    pendingMusicOf_.reset();
}

// A direct start overrides a delayed one. Other soundtracks are not stopped, as each has its own
// channel; the caller fades them out.
void Core::playAudio(Music music) {
    cancelPendingMusic();
    const auto& track = kSoundtracks[channelOf(music) - 1];
    int channel = channelOf(music);
    // Set again on every start: a fade-out leaves its channel stopped at volume 0.
    game_.mixer.setVolume(channel, game_.settings().musicVolume * kMusicShare);
    game_.mixer.play(soundtracks_[channel - 1], {.channel = channel, .loops = -1, .fadeIn = track.fadeIn});
}

void Core::playAudioDelay(Music music, Millis delay) {
    // Only the newest request counts: two quick changes never leave two soundtracks playing.
    cancelPendingMusic();
    // Both fields are emptied again when the timer fires, before `playAudio`, so that its
    // cancelling does not touch the timer then running.
    pendingMusicOf_ = music;
    pendingMusic_ = engine_.after(delay, [this, music] {
        pendingMusic_.reset();
        pendingMusicOf_.reset();
        playAudio(music);
    }, {.owner = owner_});
}

void Core::fadeOutAudio(Music music, Millis time) {
    // Fading a soundtrack out also takes back its own start if one is still waiting.
    if (pendingMusicOf_ == music) cancelPendingMusic();
    // Runs whether or not a start was waiting, as the same soundtrack may already be playing.
    game_.mixer.fadeOut(channelOf(music), time);
}

// Unlike `fadeOutAudio`, drops a waiting start whichever soundtrack it is for.
void Core::fadeOutAllMusic(Millis time) {
    cancelPendingMusic();
    for (const auto& track : kSoundtracks) game_.mixer.fadeOut(channelOf(track.music), time);
}

}  // namespace velmorra::game
