#pragma once
// The game's view of sound: numbered channels, each with a volume, on which loaded sounds play.
// The mixer keeps the whole state on game time: it knows a sound has ended from the sound's length
// and the clock, not from the sound card, so a run on a virtual clock is the same every time.
// The platform only hears the resulting plays, stops and volumes.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ports.hpp"
#include "engine/types.hpp"

namespace velmorra::engine {

// A loaded sound. The default one stands for a sound that failed to load: playing it does nothing.
struct Sound {
    int index = 0;
    [[nodiscard]] bool valid() const { return index > 0; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(const Sound&, const Sound&) = default;
};

struct PlayOptions {
    int channel = 0;            // 0: the lowest free channel that is not reserved
    int loops = 0;              // extra passes; -1 for ever
    Millis fadeIn = 0;          // rises from silence to the channel's volume
    // Heard once when the sound is over: true when it played to its end, false when it was
    // stopped, faded out or replaced. Always called from `update`, never from inside a call.
    std::function<void(bool completed)> onComplete;
};

class Mixer {
public:
    static constexpr int kChannels = 21;
    static constexpr int kMusicChannels = 5;
    // How often a fade moves the volume; the platform smooths the steps between.
    static constexpr Millis kFadeStep = 20;

    using Log = std::function<void(const std::string&)>;

    Mixer(Audio& audio, const Clock& clock, Log log = {});

    // Loading the same path twice gives the same sound. A failure is logged and gives an invalid sound.
    Sound loadEffect(const std::string& path);
    Sound loadStream(const std::string& path);
    [[nodiscard]] const std::string& path(Sound sound) const;
    // Length of one pass (0 when unknown or invalid). Asked of the platform only when first
    // needed, here or by a play, so that loading a sound need not decode it.
    [[nodiscard]] Millis duration(Sound sound) const;

    // Plays on the given channel, or on a free one; answers the channel used, 0 when there was none
    // or the sound is invalid. Whatever the channel played is replaced. A fade running on the channel
    // ends there: the new sound takes the level that fade was heading for, or, when it was a fade-out
    // of the replaced sound, the level the channel had before it (or was set to since).
    int play(Sound sound, PlayOptions options = {});

    // Channel 0 in these means every channel. Stopping ends a fade at once, on its target (0 for
    // a fade-out).
    void stop(int channel);
    void pause(int channel);
    void resume(int channel);
    // Clamped to 0..1. Ends a fade running on the channel, except a fade-out, which goes on from the
    // new level and still stops the channel when it was due to.
    void setVolume(int channel, double volume);
    // The level now, mid-fade included; 0 gives the level last set for every channel.
    [[nodiscard]] double volume(int channel) const;
    // Moves the volume from where it is to `toVolume` over `time`.
    void fade(int channel, Millis time, double toVolume);
    // Fades to silence and then stops the channel, leaving it at volume 0. Does nothing to a
    // channel that is not playing.
    void fadeOut(int channel, Millis time);

    // Active: a sound is on it, playing or paused. Playing: active and not paused.
    [[nodiscard]] bool isChannelActive(int channel) const;
    [[nodiscard]] bool isChannelPlaying(int channel) const;
    [[nodiscard]] bool isChannelPaused(int channel) const;
    [[nodiscard]] bool isFading(int channel) const;

    // The first channel from `from` up that is not reserved, not held and not active; 0 if none.
    [[nodiscard]] int findFreeChannel(int from = 1) const;
    // Channels 1..count are for music and never found free (5 from the start).
    void reserveChannels(int count);
    [[nodiscard]] int reservedChannels() const { return reserved_; }

    // A held channel belongs to whoever took it: it is not free, even while silent or stopped
    // between loops, until released.
    void hold(int channel);
    void release(int channel);
    [[nodiscard]] bool isHeld(int channel) const;
    // Finds a free channel from `from` up and holds it; 0 when there is none.
    int holdFreeChannel(int from = 1);

    // Moves fades on and ends what has ended by `now`, then calls the completions due.
    void update(Millis now);
    // When `update` is next needed: every fade step during a fade, else the next end of a sound;
    // nothing when all is still.
    [[nodiscard]] std::optional<Millis> nextWake(Millis now) const;

    [[nodiscard]] Sound soundOn(int channel) const;

private:
    struct Loaded {
        std::string path;
        bool stream = false;
        std::optional<Audio::SoundId> id;
        mutable std::optional<Millis> duration;
    };
    struct Fade {
        Millis start = 0;
        Millis time = 0;
        double from = 0;
        double to = 0;
        bool stops = false;         // a fade-out: the sound stops at its end
        double restore = 0;         // the level a new sound takes if one replaces the faded one
    };
    struct Channel {
        Sound sound{};
        Millis startedAt = 0;
        std::optional<Millis> endsAt;       // natural end; none when looping for ever
        bool paused = false;
        Millis pausedAt = 0;
        double volume = 1;                  // the level last given to the platform
        std::optional<Fade> fade;
        bool held = false;
        std::function<void(bool)> onComplete;
    };

    Sound load(const std::string& path, bool stream);
    [[nodiscard]] Millis lengthOf(const Loaded& loaded) const;
    [[nodiscard]] static bool valid(int channel) { return channel >= 1 && channel <= kChannels; }
    [[nodiscard]] Channel& at(int channel) { return channels_[static_cast<std::size_t>(channel - 1)]; }
    [[nodiscard]] const Channel& at(int channel) const {
        return channels_[static_cast<std::size_t>(channel - 1)];
    }
    template <class Fn>
    void forChannels(int channel, Fn fn);

    // The time a channel's clock reads: frozen while paused.
    [[nodiscard]] static Millis localTime(const Channel& c, Millis now) { return c.paused ? c.pausedAt : now; }
    [[nodiscard]] static double fadeLevel(const Fade& f, Millis t);
    [[nodiscard]] static std::optional<Millis> stopsAt(const Channel& c);
    [[nodiscard]] bool activeAt(const Channel& c, Millis now) const;

    // Brings the state up to `now`: fades move and ended sounds leave their channels.
    void settle(Millis now);
    void applyVolume(int channel, double level);
    // Takes the sound off the channel; its completion is queued for the next update.
    void clear(int channel, bool completed, bool tellPlatform);
    void endFade(int channel);

    Audio& audio_;
    const Clock& clock_;
    Log log_;
    std::vector<Loaded> sounds_;
    std::map<std::pair<std::string, bool>, Sound> byPath_;
    std::array<Channel, kChannels> channels_{};
    int reserved_ = kMusicChannels;
    double allVolume_ = 1;
    std::vector<std::pair<std::function<void(bool)>, bool>> completions_;
};

}  // namespace velmorra::engine
