#pragma once
// An audio port that plays nothing and writes down what it was asked, for the driver and the
// tests. Every file "loads" with a length: from its table, from the resolver, or half a second.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/ports.hpp"

namespace velmorra::engine {

class RecordingAudio final : public Audio {
public:
    static constexpr Millis kDefaultDuration = 500;
    static constexpr int kChannels = 21;

    struct Call {
        enum class Kind { Load, Play, Stop, Pause, Resume, Volume };
        Kind kind = Kind::Load;
        int channel = 0;
        SoundId sound = 0;
        int loops = 0;
        double volume = 0;
        std::string path;       // of the sound loaded or played
        friend bool operator==(const Call&, const Call&) = default;
    };

    // What a channel would sound like now, as far as the calls tell.
    struct ChannelState {
        SoundId sound = 0;      // 0: nothing since the last stop
        int loops = 0;
        double volume = 1;
        bool paused = false;
    };

    // Answers a file's length, or nothing when loading it should fail.
    using Resolver = std::function<std::optional<Millis>(const std::string& path, bool stream)>;

    RecordingAudio() = default;
    explicit RecordingAudio(Resolver resolver) : resolver_{std::move(resolver)} {}

    // Entries of the table win over the resolver.
    void setDuration(const std::string& path, Millis length) { durations_[path] = length; }
    void setMissing(const std::string& path) { missing_.insert(path); }

    std::optional<SoundId> load(const std::string& path, bool stream) override;
    [[nodiscard]] Millis duration(SoundId sound) const override;
    void play(int channel, SoundId sound, int loops) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int channel, double volume) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls of one kind, in order.
    [[nodiscard]] std::vector<Call> calls(Call::Kind kind) const;
    // Paths played since the calls were last cleared, in order.
    [[nodiscard]] std::vector<std::string> played() const;

    [[nodiscard]] const std::string& path(SoundId sound) const;
    [[nodiscard]] bool isStream(SoundId sound) const;
    [[nodiscard]] ChannelState channel(int channel) const;

private:
    struct Loaded {
        std::string path;
        bool stream = false;
        Millis duration = 0;
    };
    [[nodiscard]] bool known(SoundId sound) const {
        return sound >= 1 && sound <= static_cast<SoundId>(sounds_.size());
    }
    ChannelState* state(int channel);

    Resolver resolver_;
    std::map<std::string, Millis> durations_;
    std::set<std::string> missing_;
    std::vector<Loaded> sounds_;
    std::vector<Call> calls_;
    std::vector<ChannelState> channels_ = std::vector<ChannelState>(kChannels);
};

}  // namespace velmorra::engine
