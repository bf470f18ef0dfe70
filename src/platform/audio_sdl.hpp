#pragma once
// Sound through SDL's own audio device and libmpg123. Effects are decoded whole and held as 16-bit
// samples (half what the mix's floats would take, and as fine as the files), a mono file's as
// mono, spread to both sides as it plays; soundtracks are decoded as they play by a small worker
// into a ring each, so that all five can play and fade at once. The device's callback only copies
// from memory and mixes.
//
// Loading only finds the file: decoding every effect and scanning every soundtrack up front was
// most of the game's start. The worker decodes them one by one in the background, and a play or a
// length asked for before it got there does that one sound at once, so no play is ever late.
//
// Without a sound card (or with SDL_AUDIODRIVER=dummy) everything works the same, silently:
// nothing here ever waits for the card.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ports.hpp"

namespace velmorra::platform {

struct SdlAudioOptions {
    // Folder that sound paths are relative to.
    std::string root = ".";
    // False: no device at all, and the mix is only made by `render` (for tests).
    bool openDevice = true;
    // False: soundtracks are decoded only when `pump` is called (for tests).
    bool worker = true;
    std::function<void(const std::string&)> log;
};

class SdlAudio final : public engine::Audio {
public:
    static constexpr int kChannels = 21;
    // Frames mixed at a time, and so the longest a change of volume takes to glide in.
    static constexpr std::size_t kBlockFrames = 1024;
    // Frames of a soundtrack decoded ahead of where it plays (about 0.75 s).
    static constexpr std::size_t kRingFrames = 32768;

    explicit SdlAudio(SdlAudioOptions options = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Paths are relative: an absolute one, or one with "..", is refused, and so is a file that is
    // missing or empty. One that turns out not to decode is logged when that is found, and then
    // has no length and plays nothing.
    std::optional<SoundId> load(const std::string& path, bool stream) override;
    [[nodiscard]] engine::Millis duration(SoundId sound) const override;
    // A new play replaces what the channel had; the old sound glides out over one block. A
    // soundtrack plays on one channel at a time: playing it elsewhere moves it.
    void play(int channel, SoundId sound, int loops) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int channel, double volume) override;

    [[nodiscard]] bool hasDevice() const { return device_ != 0; }
    // The memory a loaded effect's samples take: two bytes a sample, one sample a frame for a mono
    // file, two otherwise (0 for a soundtrack or an unknown sound).
    [[nodiscard]] std::size_t effectBytes(SoundId sound) const;
    // Whether the sound is decoded (or found broken) already, without making it so.
    [[nodiscard]] bool isPrepared(SoundId sound) const;

    struct ChannelInfo {
        bool sounding = false;     // a sound is on it that has not played out
        bool paused = false;
        float volume = 1;          // the level it is heading for
    };
    [[nodiscard]] ChannelInfo channelInfo(int channel) const;

    // Mixes the next `frames` frames (interleaved stereo floats) as the device would.
    void render(float* out, std::size_t frames);
    // Tops the soundtracks' rings up on the calling thread; does nothing while the worker runs.
    void pump();

    // For the log: why the last load failed.
    [[nodiscard]] std::string lastError() const;

    struct Effect;
    struct Stream;

private:
    struct Voice {
        const Effect* effect = nullptr;
        Stream* stream = nullptr;
        std::uint64_t generation = 0;   // of the stream's ring when it started
        std::size_t position = 0;       // frame within the effect
        std::int64_t framesLeft = -1;   // -1: for ever
        [[nodiscard]] bool active() const { return effect != nullptr || stream != nullptr; }
    };
    struct Channel {
        Voice voice;
        Voice tail;                     // the sound just replaced, gliding out
        float tailGain = 0;
        float gain = 1;                 // where the last block ended
        float target = 1;
        bool paused = false;
    };
    enum class Readiness { Waiting, Working, Ready, Broken };
    struct Entry {
        bool stream = false;
        std::size_t index = 0;
        std::string path;
        Readiness readiness = Readiness::Waiting;
        engine::Millis duration = 0;
    };

    static void callback(void* self, unsigned char* bytes, int length);
    void renderBlock(float* out, std::size_t frames);
    std::size_t gather(Voice& voice, float* out, std::size_t frames);
    void topUp(Stream& stream);
    void workerLoop();
    void fail(const std::string& path, const std::string& why) const;
    // Decodes the effect or opens the soundtrack on the calling thread, or waits while the worker
    // does; at once when that is done already.
    void prepare(SoundId sound) const;
    // Prepares the first sound still waiting; false when there was none.
    bool prepareNext() const;
    // The work itself, outside the lock, on an entry this thread has taken.
    void decode(std::size_t entry) const;
    [[nodiscard]] std::string fileOf(const std::string& path) const;
    [[nodiscard]] bool validChannel(int channel) const { return channel >= 1 && channel <= kChannels; }

    SdlAudioOptions options_;
    bool sdlAudioUp_ = false;
    std::uint32_t device_ = 0;

    // Everything below is shared with the device's callback and the worker, under this lock.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable prepared_;
    mutable std::string lastError_;
    bool quit_ = false;
    mutable std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Effect>> effects_;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::vector<Channel> channels_ = std::vector<Channel>(kChannels);
    std::vector<float> scratch_;
    std::thread worker_;
};

// Refuses what could reach outside the assets: absolute paths, "..", empty names, backslashes.
[[nodiscard]] bool isSafeSoundPath(const std::string& path);

}  // namespace velmorra::platform
