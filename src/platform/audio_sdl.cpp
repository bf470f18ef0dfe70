/*
 * Plays effects and streamed music through SDL, decoding MP3 with mpg123 and WAV with SDL. Loading
 * records a sound; decoding is left to the worker thread, or to the first call that needs the
 * result. An effect is held whole as 16-bit samples, while a stream has a ring that its decoder
 * keeps topped up. SDL's callback takes from both, mixing each channel's voice with a one-block
 * fade of the effect it replaced. One mutex guards what the threads share, and decoding runs
 * outside it so that a slow file does not hold up the sound.
 */
#include "platform/audio_sdl.hpp"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <type_traits>

#include <fmt/format.h>

#include "platform/audio_mix.hpp"

namespace velmorra::platform {

namespace {

// Frames decoded or converted at a time: for 16-bit stereo, 8192 samples or 16 KiB.
constexpr std::size_t kDecodeFrames = 4096;

// Decoders may be opened by the worker and by a caller of prepare at the same moment; call_once
// lets one of them initialise the library while the other waits.
void initMpg123() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// Only the letters of s are lowered, so the suffix must be given in lower case: "DOOR.WAV" ends
// with ".wav". The length test comes first because std::equal would otherwise read past the start
// of s.
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Rounds to the nearest millisecond by adding half the rate before dividing: 22 frames give 0 and
// 23 give 1. The product is taken in 64 bits, as a long track would overflow 32.
engine::Millis framesToMillis(std::size_t frames) {
    return static_cast<engine::Millis>((static_cast<std::int64_t>(frames) * 1000 + kMixRate / 2) / kMixRate);
}

// Converts whatever the source gives into the mix's rate as floats: stereo, or mono kept mono
// when asked (an effect held at half the size).
class Converter {
public:
    Converter() = default;
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (stream_) SDL_FreeAudioStream(stream_);
    }

    // Leaves stream_ null when the source is already 16-bit at the mix's rate and layout; put and
    // finish take the null to mean that no resampler is in the way. Call it once, before any put.
    bool setUp(SDL_AudioFormat format, int channels, int rate, std::string& error, bool keepMono = false) {
        format_ = format;
        rate_ = rate;
        frameBytes_ = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
        outChannels_ = keepMono && channels == 1 ? 1 : kMixChannels;
        // A mono file passes straight through only when mono is kept; otherwise it needs the
        // stream to become stereo.
        if (format == AUDIO_S16SYS && channels == outChannels_ && rate == kMixRate) return true;
        stream_ = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                     static_cast<Uint8>(outChannels_), kMixRate);
        if (!stream_) error = SDL_GetError();
        return stream_ != nullptr;
    }

    // Expects whole source frames. Results are appended, so what `out` already holds stays.
    void put(const void* data, std::size_t bytes, std::vector<float>& out) {
        if (bytes == 0 || frameBytes_ == 0) return;
        // Counted from the source, not from what comes out, because the resampler gives its frames
        // late and the sound's true length must not depend on that.
        sourceFrames_ += bytes / frameBytes_;
        if (!stream_) {
            const auto* samples = static_cast<const short*>(data);
            std::size_t count = bytes / sizeof(short);
            std::size_t at = out.size();
            out.resize(at + count);
            samplesToFloat({samples, count}, {out.data() + at, count});
            return;
        }
        SDL_AudioStreamPut(stream_, data, static_cast<int>(bytes));
        drain(out);
    }

    // The end of a whole sound: what the resampler still holds comes out into `out`. SDL's
    // resampler keeps its last few milliseconds back even through a flush, so silence pushes them
    // out; the surplus is the caller's to cut at `lengthFrames`.
    void finish(std::vector<float>& out) {
        if (!stream_) return;
        // The silence is in the source's own format, where unsigned 8-bit rests at 0x80 rather
        // than 0. It goes to the stream directly and not through put, so lengthFrames still tells
        // the sound's length without it.
        std::vector<unsigned char> silence(4096 * frameBytes_, static_cast<unsigned char>(silenceByte(format_)));
        SDL_AudioStreamPut(stream_, silence.data(), static_cast<int>(silence.size()));
        SDL_AudioStreamFlush(stream_);
        drain(out);
    }
    // The length, in the mix's frames, of what was put in so far: the length its source had.
    [[nodiscard]] std::size_t lengthFrames() const { return framesFor(sourceFrames_); }
    // Rounds to the nearest frame: 1000 frames at 48000 Hz are 918.75 in the mix, and (44100000 +
    // 24000) / 48000 gives 919.
    [[nodiscard]] std::size_t framesFor(std::size_t sourceFrames) const {
        return static_cast<std::size_t>((static_cast<std::int64_t>(sourceFrames) * kMixRate + rate_ / 2) / rate_);
    }
    [[nodiscard]] std::size_t frameBytes() const { return frameBytes_; }
    // Samples a frame of what comes out: 1 or 2.
    [[nodiscard]] int outChannels() const { return outChannels_; }
    // Drops the held samples and the count but keeps the stream and its rates, so decoding can
    // start over without another setUp.
    void clear() {
        if (stream_) SDL_AudioStreamClear(stream_);
        sourceFrames_ = 0;
    }

private:
    static int silenceByte(SDL_AudioFormat format) { return format == AUDIO_U8 ? 0x80 : 0; }

    // Makes room for what SDL says is waiting, then cuts back to what it really gave. A failed get
    // returns a negative number, which is taken as zero and ends the loop.
    void drain(std::vector<float>& out) {
        for (int available; (available = SDL_AudioStreamAvailable(stream_)) > 0;) {
            std::size_t at = out.size();
            out.resize(at + static_cast<std::size_t>(available) / sizeof(float));
            int got = SDL_AudioStreamGet(stream_, out.data() + at, available);
            out.resize(at + static_cast<std::size_t>(std::max(got, 0)) / sizeof(float));
            if (got <= 0) break;
        }
    }

    SDL_AudioFormat format_ = AUDIO_S16SYS;
    int rate_ = kMixRate;
    std::size_t frameBytes_ = 0;
    int outChannels_ = kMixChannels;
    std::size_t sourceFrames_ = 0;
    SDL_AudioStream* stream_ = nullptr;
};

// One MP3 file being decoded.
class Mp3Decoder {
public:
    enum class Read { Data, End, Error };

    Mp3Decoder() = default;
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;
    // Also releases the handle when open failed halfway, which is why its failure paths simply
    // return.
    ~Mp3Decoder() {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    // Must succeed before any other method is used, as they rely on the handle, rate and converter
    // it sets. On failure `error` holds the reason.
    bool open(const std::string& file, std::string& error, bool keepMono = false) {
        initMpg123();
        int err = MPG123_OK;
        handle_ = mpg123_new(nullptr, &err);
        if (!handle_) {
            error = mpg123_plain_strerror(err);
            return false;
        }
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // Any rate and either layout, always 16-bit: the converter does the rest.
        mpg123_format_none(handle_);
        const long* rates = nullptr;
        std::size_t count = 0;
        mpg123_rates(&rates, &count);
        for (std::size_t i = 0; i < count; ++i)
            mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_open(handle_, file.c_str()) != MPG123_OK) {
            error = mpg123_strerror(handle_);
            return false;
        }
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1) {
            error = "not an MP3 file";
            return false;
        }
        // The format must stay put from here on.
        mpg123_format_none(handle_);
        mpg123_format(handle_, rate, channels, encoding);
        rate_ = rate;
        channels_ = channels;
        return converter_.setUp(AUDIO_S16SYS, channels, static_cast<int>(rate), error, keepMono);
    }

    // Length of the whole file in the mix's frames, from a scan of every frame; 0 when unknown.
    std::size_t scanLength() {
        // The scan walks the whole file, so this is slow work for outside the lock.
        if (mpg123_scan(handle_) != MPG123_OK) return 0;
        off_t samples = mpg123_length(handle_);
        if (samples <= 0) return 0;
        // Widened first: three minutes at 44100 Hz are 7938000 samples, and that times the mix's
        // rate is far beyond 32 bits.
        return static_cast<std::size_t>(static_cast<std::int64_t>(samples) * kMixRate / rate_);
    }

    // Appends what one read gives, in the mix's format.
    Read read(std::vector<float>& out) {
        buffer_.resize(kDecodeFrames * static_cast<std::size_t>(channels_));
        std::size_t done = 0;
        int ret = mpg123_read(handle_, buffer_.data(), buffer_.size() * sizeof(short), &done);
        // What a read brought is kept even when it also reports the end or an error. A partial
        // frame is cut off: for stereo, 4098 bytes become 4096.
        converter_.put(buffer_.data(), done - done % (sizeof(short) * static_cast<std::size_t>(channels_)), out);
        // A notice of the format counts as data though it may bring no samples, so callers must
        // accept an empty read and ask again.
        if (ret == MPG123_OK || ret == MPG123_NEW_FORMAT) return Read::Data;
        if (ret == MPG123_DONE) return Read::End;
        return Read::Error;
    }
    void finish(std::vector<float>& out) { converter_.finish(out); }
    [[nodiscard]] std::size_t lengthFrames() const { return converter_.lengthFrames(); }
    [[nodiscard]] int outChannels() const { return converter_.outChannels(); }

    // Back to the start. A loop keeps the converter's state, so the seam stays smooth; a restart
    // drops what it held.
    bool rewind(bool restart) {
        if (restart) converter_.clear();
        return mpg123_seek(handle_, 0, SEEK_SET) >= 0;
    }

private:
    mpg123_handle* handle_ = nullptr;
    long rate_ = kMixRate;
    int channels_ = kMixChannels;
    std::vector<short> buffer_;
    Converter converter_;
};

// A whole effect gathered as 16-bit samples, stereo or mono as its file is, a decoded piece at a
// time: no float copy of the whole sound is ever made, and the samples end up held at exactly
// their size.
class EffectSamples {
public:
    // The samples a frame, and room for the length expected, so that they need not move as they
    // grow.
    void expect(std::size_t frames, int channels) {
        // Call this before limit, which multiplies by the channel count set here. A length of 0,
        // when the scan could not tell, reserves nothing and the samples grow as they come.
        channels_ = static_cast<std::size_t>(channels);
        samples_.reserve(frames * channels_);
    }
    // The sound's own length: what comes after it (the silence that flushed the resampler) is
    // dropped as it comes, rather than grown into and cut.
    void limit(std::size_t frames) { limit_ = frames * channels_; }
    // The floats decoded since the last call, which are then cleared.
    std::vector<float>& piece() { return piece_; }
    // Moves the piece into the samples, up to the limit: with a limit of 10 samples and 8 held, a
    // piece of 6 gives 2. Testing limit_ > at first keeps the unsigned subtraction from wrapping
    // round.
    void take() {
        std::size_t at = samples_.size();
        std::size_t n = std::min(piece_.size(), limit_ > at ? limit_ - at : 0);
        samples_.resize(at + n);
        for (std::size_t i = 0; i < n; ++i) {
            // Half a step towards the outside, then cut towards zero: the nearest step, in a loop
            // free of library calls. What a resampler overshoots is held at the ends; 16-bit
            // sources come back exactly as they were.
            float v = std::clamp(piece_[i], -1.0f, 1.0f) * 32768.0f;
            auto step = static_cast<int>(v + (v >= 0 ? 0.5f : -0.5f));
            // Full scale upwards is 32768, one more than 16 bits hold, so it is lowered to 32767;
            // full scale downwards is -32768 and fits.
            samples_[at + i] = static_cast<std::int16_t>(std::min(step, 32767));
        }
        piece_.clear();
    }
    [[nodiscard]] std::size_t frames() const { return samples_.size() / channels_; }
    [[nodiscard]] int channels() const { return static_cast<int>(channels_); }
    // Whole frames, without spare room.
    std::vector<std::int16_t> release() {
        // The samples are moved out, so frames() is no use afterwards; channels() still is.
        samples_.resize(frames() * channels_);
        if (samples_.capacity() != samples_.size()) samples_.shrink_to_fit();
        return std::move(samples_);
    }

private:
    std::vector<float> piece_;
    std::vector<std::int16_t> samples_;
    std::size_t channels_ = kMixChannels;
    std::size_t limit_ = static_cast<std::size_t>(-1);
};

// SDL loads the file whole, and it is then converted in steps, so the float copy never exceeds a
// small piece. The loaded bytes are freed whether or not the converter could be set up.
bool decodeWav(const std::string& file, EffectSamples& out, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        error = SDL_GetError();
        return false;
    }
    Converter converter;
    bool ok = converter.setUp(spec.format, spec.channels, spec.freq, error, true);
    if (ok && converter.frameBytes() > 0) {
        const std::size_t frameBytes = converter.frameBytes();
        out.expect(converter.framesFor(bytes / frameBytes), converter.outChannels());
        const std::size_t step = kDecodeFrames * frameBytes;
        for (std::size_t at = 0; at < bytes; at += step) {
            converter.put(data + at, std::min<std::size_t>(step, bytes - at), out.piece());
            out.take();
        }
        // Set after the last put, when the source has been counted in full, and before finish, so
        // that the silence pushed through the resampler is cut.
        out.limit(converter.lengthFrames());
        converter.finish(out.piece());
        out.take();
    }
    SDL_FreeWAV(data);
    return ok;
}

// A damaged file still counts as a sound if anything was decoded before the damage; it fails only
// when nothing was.
bool decodeMp3(const std::string& file, EffectSamples& out, std::string& error) {
    Mp3Decoder decoder;
    if (!decoder.open(file, error, true)) return false;
    out.expect(decoder.scanLength(), decoder.outChannels());
    for (;;) {
        auto result = decoder.read(out.piece());
        // Taken before the result is looked at, since the read that reports the end or an error
        // may have brought samples too.
        out.take();
        if (result == Mp3Decoder::Read::End) break;
        if (result == Mp3Decoder::Read::Error) {
            if (out.frames() == 0) {
                error = "could not decode";
                return false;
            }
            break;  // keep what decoded before the damage
        }
    }
    // The limit comes from what was decoded and not from the scan, so a file cut short by damage
    // does not end in added silence.
    out.limit(decoder.lengthFrames());
    decoder.finish(out.piece());
    out.take();
    return true;
}

}  // namespace

// The mix reads effects through samplesToFloat, which takes shorts.
static_assert(std::is_same_v<std::int16_t, short>);

struct SdlAudio::Effect {
    // Interleaved stereo, or mono; converted to the mix's stereo floats a block at a time as it
    // plays.
    std::vector<std::int16_t> samples;
    std::size_t channels = kMixChannels;
    [[nodiscard]] std::size_t frames() const { return samples.size() / channels; }
    // Capacity, not size, is the memory the samples really hold.
    [[nodiscard]] std::size_t bytes() const { return samples.capacity() * sizeof(std::int16_t); }
};

// The ring links two sides: topUp writes it and gather reads it, both under the lock. The decoder
// and what is pending belong to whoever decodes and are used without the lock. Voices keep plain
// pointers to a Stream, which stay good as more are loaded because each is allocated on its own.
struct SdlAudio::Stream {
    std::string path;

    // Shared, under the audio's lock.
    bool open = false;              // the decoder below is ready; until then nobody touches it
    std::size_t lengthFrames = 0;   // one pass, in the mix's frames; 0 when unknown
    std::vector<float> ring = std::vector<float>(kRingFrames * kMixChannels);
    std::size_t readAt = 0;         // frame
    // Tells a full ring from an empty one, as the next write goes to (readAt + count) %
    // kRingFrames, which equals readAt in both cases.
    std::size_t count = 0;          // frames waiting
    // A voice remembers the number it started with; once the two differ, the ring's frames are no
    // longer its own.
    std::uint64_t generation = 1;   // bumped whenever the ring is emptied for a restart
    bool restart = true;            // the decoder must go back to the start
    // While false, the ring still begins at the start of the track, so a play can use it as it
    // stands.
    bool consumed = false;          // something was played since the last restart

    // The decoding side's own.
    Mp3Decoder decoder;
    std::vector<float> pending;     // decoded and not yet in the ring
    std::size_t pendingAt = 0;      // samples
    // Never cleared: decoding has ended for good, though frames already in the ring can still be
    // played.
    bool broken = false;
};

// Goes through the path one part at a time and refuses a part that is exactly "..", so
// "music/../a.mp3" is refused while "music/a..b.mp3" passes. Absolute paths, backslashes and
// embedded nulls are refused as well.
bool isSafeSoundPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

SdlAudio::SdlAudio(SdlAudioOptions options) : options_{std::move(options)} {
    // Two buffers for each channel, one for its voice and one for its tail, each a block long, so
    // that mixing allocates nothing on the audio thread.
    scratch_.resize(2 * kChannels * kBlockFrames * kMixChannels);
    // Having no sound card is not an error: the reason is logged, and sounds can still be loaded,
    // decoded and measured.
    if (options_.openDevice) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (options_.log) options_.log(fmt::format("audio: no sound ({}); playing silently", SDL_GetError()));
        } else {
            sdlAudioUp_ = true;
            SDL_AudioSpec want{};
            want.freq = kMixRate;
            want.format = AUDIO_F32SYS;
            want.channels = kMixChannels;
            want.samples = static_cast<Uint16>(kBlockFrames);
            want.callback = &SdlAudio::callback;
            want.userdata = this;
            SDL_AudioSpec have{};
            // No changes allowed: SDL converts to whatever the card takes.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (device_ == 0 && options_.log)
                options_.log(fmt::format("audio: could not open the sound card ({}); playing silently", SDL_GetError()));
        }
    }
    if (options_.worker) worker_ = std::thread{[this] { workerLoop(); }};
    // SDL opens a device paused, so the callback cannot run before this line, when the rest of the
    // object is ready.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

// The worker is joined with the lock released, because it needs the lock to see quit_; if it is
// decoding, this waits until that sound is done. Closing the device then ends the callbacks before
// the members they use are destroyed.
SdlAudio::~SdlAudio() {
    {
        std::lock_guard lock{mutex_};
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (sdlAudioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes the lock itself, so it must not be called with the lock held. The log is written after the
// lock is released.
void SdlAudio::fail(const std::string& path, const std::string& why) const {
    {
        std::lock_guard lock{mutex_};
        lastError_ = fmt::format("{}: {}", path, why);
    }
    if (options_.log) options_.log(fmt::format("audio: cannot load \"{}\": {}", path, why));
}

std::string SdlAudio::lastError() const {
    std::lock_guard lock{mutex_};
    return lastError_;
}

std::string SdlAudio::fileOf(const std::string& path) const {
    return options_.root.empty() ? path : options_.root + "/" + path;
}

// The id is the sound's place in entries_ counted from 1, so entries must never be removed or
// reordered. An id promises only that the file exists and is not empty; one that cannot be decoded
// is found out later and then does not play.
std::optional<engine::Audio::SoundId> SdlAudio::load(const std::string& path, bool stream) {
    if (!isSafeSoundPath(path)) {
        fail(path, "not a path inside the assets");
        return std::nullopt;
    }
    // Only what a look at the folder tells: a missing sound is still reported as the game loads.
    std::error_code error;
    auto size = std::filesystem::file_size(fileOf(path), error);
    if (error) {
        fail(path, error.message());
        return std::nullopt;
    }
    if (size == 0) {
        fail(path, "no sound in it");
        return std::nullopt;
    }
    std::lock_guard lock{mutex_};
    if (stream) {
        // The index is read before the push, so it names the stream added on the next line.
        entries_.push_back({true, streams_.size(), path});
        streams_.push_back(std::make_unique<Stream>());
        streams_.back()->path = path;
    } else {
        entries_.push_back({false, effects_.size(), path});
        effects_.push_back(std::make_unique<Effect>());
    }
    wake_.notify_all();
    return static_cast<SoundId>(entries_.size());
}

// Returns once the sound is decoded or known to be broken: it waits if another thread has the
// sound in hand, decodes it here if nobody has, and otherwise returns at once. Marking it Working
// before unlocking keeps two threads from decoding the same sound.
void SdlAudio::prepare(SoundId sound) const {
    std::unique_lock lock{mutex_};
    if (sound < 1 || sound > static_cast<SoundId>(entries_.size())) return;
    auto at = static_cast<std::size_t>(sound - 1);
    // Waiting gives up the lock, and load may add entries meanwhile, so the entry is looked up by
    // index at each test rather than held by reference.
    prepared_.wait(lock, [&] { return entries_[at].readiness != Readiness::Working; });
    if (entries_[at].readiness != Readiness::Waiting) return;
    entries_[at].readiness = Readiness::Working;
    lock.unlock();
    decode(at);
}

// Takes the first waiting sound in the order of loading. False means nothing was waiting, which
// tells the worker it may rest.
bool SdlAudio::prepareNext() const {
    std::size_t at = 0;
    {
        std::lock_guard lock{mutex_};
        auto waiting = std::find_if(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return e.readiness == Readiness::Waiting; });
        if (waiting == entries_.end()) return false;
        waiting->readiness = Readiness::Working;
        at = static_cast<std::size_t>(waiting - entries_.begin());
    }
    decode(at);
    return true;
}

bool SdlAudio::isPrepared(SoundId sound) const {
    std::lock_guard lock{mutex_};
    if (sound < 1 || sound > static_cast<SoundId>(entries_.size())) return false;
    auto readiness = entries_[static_cast<std::size_t>(sound - 1)].readiness;
    // A broken sound counts as prepared, since there is nothing left to wait for.
    return readiness == Readiness::Ready || readiness == Readiness::Broken;
}

// The caller must have marked the entry Working. The entry is copied under the lock, the file is
// decoded without it, and the result is put in place under it again, so that no other thread sees
// a half-made sound.
void SdlAudio::decode(std::size_t at) const {
    Entry entry;
    Stream* stream = nullptr;
    {
        std::lock_guard lock{mutex_};
        entry = entries_[at];
        if (entry.stream) stream = streams_[entry.index].get();
    }
    const std::string file = fileOf(entry.path);
    std::string error;
    std::size_t frames = 0;
    std::vector<std::int16_t> samples;
    int channels = kMixChannels;
    bool ok = false;
    if (stream) {
        // No lock is needed on the decoder here: topUp leaves the stream alone until `open` is set
        // below.
        ok = stream->decoder.open(file, error);
        if (ok) frames = stream->decoder.scanLength();
    } else {
        EffectSamples decoded;
        ok = endsWithNoCase(entry.path, ".wav") ? decodeWav(file, decoded, error) : decodeMp3(file, decoded, error);
        if (ok) samples = decoded.release();
        channels = decoded.channels();
        frames = samples.size() / static_cast<std::size_t>(channels);
    }
    // A stream whose length could not be found fails here too, so a stream that is Ready has a
    // length above zero.
    if (ok && frames == 0) {
        ok = false;
        error = "no sound in it";
    }
    if (!ok) fail(entry.path, error.empty() ? "could not decode" : error);

    std::lock_guard lock{mutex_};
    Entry& e = entries_[at];
    e.readiness = ok ? Readiness::Ready : Readiness::Broken;
    if (ok) {
        e.duration = framesToMillis(frames);
        if (stream) {
            stream->lengthFrames = frames;
            stream->open = true;
        } else {
            effects_[e.index]->samples = std::move(samples);
            effects_[e.index]->channels = static_cast<std::size_t>(channels);
        }
    }
    // Sent on failure as well, or a prepare waiting on a broken sound would never return.
    prepared_.notify_all();
}

std::size_t SdlAudio::effectBytes(SoundId sound) const {
    // Before the lock below, because prepare takes the same mutex.
    prepare(sound);
    std::lock_guard lock{mutex_};
    if (sound < 1 || sound > static_cast<SoundId>(entries_.size())) return 0;
    const Entry& entry = entries_[static_cast<std::size_t>(sound - 1)];
    return entry.stream ? 0 : effects_[entry.index]->bytes();
}

engine::Millis SdlAudio::duration(SoundId sound) const {
    prepare(sound);
    std::lock_guard lock{mutex_};
    if (sound < 1 || sound > static_cast<SoundId>(entries_.size())) return 0;
    return entries_[static_cast<std::size_t>(sound - 1)].duration;
}

// Waits for the decoding if the sound is not ready yet, and does nothing for an unknown channel,
// an unknown id or a broken sound. `loops` counts the repeats after the first pass: an effect of
// 44100 frames with loops 2 gets 3 * 44100 = 132300 frames to play.
void SdlAudio::play(int channel, SoundId sound, int loops) {
    if (!validChannel(channel)) return;
    prepare(sound);
    std::lock_guard lock{mutex_};
    if (sound < 1 || sound > static_cast<SoundId>(entries_.size())) return;
    const Entry& entry = entries_[static_cast<std::size_t>(sound - 1)];
    if (entry.readiness != Readiness::Ready) return;
    Channel& c = channels_[static_cast<std::size_t>(channel - 1)];

    // Cutting an effect off in mid-wave would click, so the old one gets one more block, faded to
    // nothing. If it was paused it was already silent, and its tail starts from a gain of 0.
    if (c.voice.effect) {
        c.tail = c.voice;
        c.tailGain = c.paused ? 0.0f : c.gain;
    }
    c.voice = {};
    c.paused = false;
    // A new sound starts from its own beginning: no need to glide towards the volume.
    c.gain = c.target;

    Voice v;
    if (entry.stream) {
        Stream& s = *streams_[entry.index];
        // A stream has a single ring and a single decoder, so two channels cannot play it at once:
        // the newest play takes it over.
        for (auto& other : channels_)
            if (other.voice.stream == &s) other.voice = {};
        // A ring not yet heard already starts at the beginning and is kept, so the music can begin
        // without waiting for the decoder. Otherwise the ring is emptied, and the new generation
        // marks frames still being decoded as out of date.
        if (s.consumed) {
            s.generation++;
            s.readAt = 0;
            s.count = 0;
            s.restart = true;
            s.consumed = false;
        }
        v.stream = &s;
        v.generation = s.generation;
        if (loops >= 0 && s.lengthFrames > 0)
            v.framesLeft = static_cast<std::int64_t>(s.lengthFrames) * (static_cast<std::int64_t>(loops) + 1);
        wake_.notify_all();
    } else {
        const Effect& e = *effects_[entry.index];
        v.effect = &e;
        if (loops >= 0) v.framesLeft = static_cast<std::int64_t>(e.frames()) * (static_cast<std::int64_t>(loops) + 1);
    }
    c.voice = v;
}

// An effect that was sounding leaves a fading tail; a paused one needs none. A stream stops at
// once, and its next play starts again from the beginning if any of it was heard.
void SdlAudio::stop(int channel) {
    if (!validChannel(channel)) return;
    std::lock_guard lock{mutex_};
    Channel& c = channels_[static_cast<std::size_t>(channel - 1)];
    if (c.voice.effect && !c.paused) {
        c.tail = c.voice;
        c.tailGain = c.gain;
    }
    c.voice = {};
    c.paused = false;
}

void SdlAudio::pause(int channel) {
    if (!validChannel(channel)) return;
    std::lock_guard lock{mutex_};
    Channel& c = channels_[static_cast<std::size_t>(channel - 1)];
    // An idle channel is not marked, so the flag cannot wait there for a later sound.
    if (c.voice.active()) c.paused = true;
}

void SdlAudio::resume(int channel) {
    if (!validChannel(channel)) return;
    std::lock_guard lock{mutex_};
    channels_[static_cast<std::size_t>(channel - 1)].paused = false;
}

void SdlAudio::setVolume(int channel, double volume) {
    if (!validChannel(channel)) return;
    // Limits the volume to 0..1. The first comparison is false for a NaN, which therefore becomes
    // 0.
    float v = volume > 0 ? (volume < 1 ? static_cast<float>(volume) : 1.0f) : 0.0f;
    std::lock_guard lock{mutex_};
    // Only the target changes here; renderBlock glides to it across the next block it plays.
    channels_[static_cast<std::size_t>(channel - 1)].target = v;
}

SdlAudio::ChannelInfo SdlAudio::channelInfo(int channel) const {
    if (!validChannel(channel)) return {};
    std::lock_guard lock{mutex_};
    const Channel& c = channels_[static_cast<std::size_t>(channel - 1)];
    // Tells the volume that was asked for, not the gain the ramp has reached.
    return {c.voice.active(), c.paused, c.target};
}

void SdlAudio::callback(void* self, unsigned char* bytes, int length) {
    // SDL gives the length in bytes, and a stereo float frame takes 8: 4096 bytes are 512 frames.
    static_cast<SdlAudio*>(self)->render(reinterpret_cast<float*>(bytes),
                                         static_cast<std::size_t>(length) / (sizeof(float) * kMixChannels));
}

void SdlAudio::render(float* out, std::size_t frames) {
    std::lock_guard lock{mutex_};
    while (frames > 0) {
        // The scratch buffers hold kBlockFrames each, so a longer request is mixed in several
        // blocks.
        std::size_t n = std::min(frames, kBlockFrames);
        renderBlock(out, n);
        out += n * kMixChannels;
        frames -= n;
    }
}

// Writes up to `frames` stereo frames of the voice and returns how many. It may be fewer, when the
// sound ends or the ring runs short, and the mixer leaves the rest silent. A finished voice is
// cleared here. The caller must hold the lock.
std::size_t SdlAudio::gather(Voice& voice, float* out, std::size_t frames) {
    std::size_t written = 0;
    auto limit = [&voice](std::size_t n) {
        return voice.framesLeft < 0 ? n : std::min(n, static_cast<std::size_t>(voice.framesLeft));
    };
    if (voice.effect) {
        const Effect& e = *voice.effect;
        const std::size_t total = e.frames();
        while (written < frames && voice.framesLeft != 0 && total > 0) {
            // An effect wraps within the block: with 1000 frames, position 900 and 256 wanted, the
            // first turn takes 100 and the second takes 156 from the start.
            std::size_t at = voice.position % total;
            std::size_t take = limit(std::min(frames - written, total - at));
            float* to = out + written * kMixChannels;
            if (e.channels == static_cast<std::size_t>(kMixChannels)) {
                samplesToFloat({e.samples.data() + at * kMixChannels, take * kMixChannels}, {to, take * kMixChannels});
            } else {
                // Mono: converted into the back half of its room, then spread to both sides from
                // the front, each sample read before its place is written over.
                samplesToFloat({e.samples.data() + at, take}, {to + take, take});
                for (std::size_t i = 0; i < take; ++i) {
                    const float v = to[take + i];
                    to[2 * i] = v;
                    to[2 * i + 1] = v;
                }
            }
            written += take;
            voice.position = (at + take) % total;
            if (voice.framesLeft > 0) voice.framesLeft -= static_cast<std::int64_t>(take);
        }
        if (voice.framesLeft == 0 || total == 0) voice = {};
        return written;
    }
    if (voice.stream) {
        Stream& s = *voice.stream;
        // The stream was started anew since this voice began; the voice ends rather than eat the
        // frames meant for its successor.
        if (s.generation != voice.generation) {
            voice = {};
            return 0;
        }
        // When the ring holds too little, the voice stays active and framesLeft falls only by what
        // was written, so a shortage delays the music without shortening it.
        std::size_t take = limit(std::min(frames, s.count));
        while (written < take) {
            // Frames that run past the ring's end are copied in two parts, up to the end and then
            // from its start.
            std::size_t run = std::min(take - written, kRingFrames - s.readAt);
            std::memcpy(out + written * kMixChannels, s.ring.data() + s.readAt * kMixChannels,
                        run * kMixChannels * sizeof(float));
            written += run;
            s.readAt = (s.readAt + run) % kRingFrames;
            s.count -= run;
        }
        if (written > 0) s.consumed = true;
        if (voice.framesLeft > 0) voice.framesLeft -= static_cast<std::int64_t>(written);
        if (voice.framesLeft == 0) voice = {};
        return written;
    }
    return 0;
}

// Channel index i uses buffers 2i for the tail and 2i + 1 for the voice. They must differ, as the
// inputs point into them until mixBlock reads them all at the end.
void SdlAudio::renderBlock(float* out, std::size_t frames) {
    std::array<MixInput, 2 * kChannels> inputs{};
    std::size_t used = 0;
    const std::size_t stride = kBlockFrames * kMixChannels;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.tail.active()) {
            float* buffer = scratch_.data() + (2 * i) * stride;
            std::size_t n = gather(c.tail, buffer, frames);
            inputs[used++] = {{buffer, n * kMixChannels}, c.tailGain, 0.0f};
            // A tail lasts one block, by whose last frame its gain is 0.
            c.tail = {};
        }
        if (c.voice.active() && !c.paused) {
            float* buffer = scratch_.data() + (2 * i + 1) * stride;
            std::size_t n = gather(c.voice, buffer, frames);
            inputs[used++] = {{buffer, n * kMixChannels}, c.gain, c.target};
        }
        // A paused channel keeps its old gain, so a volume changed during the pause is glided to
        // on resuming.
        if (!c.paused) c.gain = c.target;
    }
    mixBlock({out, frames * kMixChannels}, {inputs.data(), used});
}

// Fills the stream's ring, decoding without the lock and copying under it. One thread at a time
// may run it for a stream, because the decoder and the pending samples have no lock: that is the
// worker, or the caller of pump when there is no worker.
void SdlAudio::topUp(Stream& s) {
    for (;;) {
        std::uint64_t generation = 0;
        std::size_t room = 0;
        bool restart = false;
        {
            std::lock_guard lock{mutex_};
            if (quit_ || !s.open) return;
            generation = s.generation;
            restart = s.restart;
            // Cleared together with reading the generation, so a play that comes during the
            // decoding sets it again and is noticed below.
            s.restart = false;
            room = kRingFrames - s.count;
        }
        if (restart) {
            s.pendingAt = 0;
            s.pending.clear();
            if (!s.decoder.rewind(true)) s.broken = true;
        }
        if (s.broken || room == 0) return;
        if (s.pendingAt >= s.pending.size()) {
            s.pending.clear();
            s.pendingAt = 0;
            // Decode one piece; at the end of the file go round again, as soundtracks loop.
            for (int attempt = 0; attempt < 3 && s.pending.empty(); ++attempt) {
                // Three tries allow for an empty read and for the end of the file followed by a
                // fresh start, while a file that gives nothing cannot keep the loop going for
                // ever.
                auto result = s.decoder.read(s.pending);
                if (result == Mp3Decoder::Read::End) {
                    if (!s.decoder.rewind(false)) s.broken = true;
                } else if (result == Mp3Decoder::Read::Error) {
                    s.broken = true;
                }
                if (s.broken) break;
            }
            if (s.pending.empty()) return;
        }
        std::lock_guard lock{mutex_};
        // A play restarted the stream while this piece was being decoded. The piece is not copied;
        // the next turn sees the restart, drops it and rewinds.
        if (s.generation != generation || s.restart) continue;
        std::size_t available = (s.pending.size() - s.pendingAt) / kMixChannels;
        std::size_t n = std::min(available, kRingFrames - s.count);
        std::size_t writeAt = (s.readAt + s.count) % kRingFrames;
        for (std::size_t done = 0; done < n;) {
            std::size_t run = std::min(n - done, kRingFrames - writeAt);
            std::memcpy(s.ring.data() + writeAt * kMixChannels, s.pending.data() + s.pendingAt,
                        run * kMixChannels * sizeof(float));
            s.pendingAt += run * kMixChannels;
            writeAt = (writeAt + run) % kRingFrames;
            s.count += run;
            done += run;
        }
        // What did not fit stays pending, with pendingAt at its first unused sample, for the next
        // call.
        if (s.count == kRingFrames) return;
    }
}

// Does the worker's topping up when there is none, and must then be called often enough to keep
// the rings filled. It leaves waiting sounds alone; those are decoded when prepare or prepareNext
// is called.
void SdlAudio::pump() {
    if (options_.worker) return;
    std::vector<Stream*> streams;
    {
        std::lock_guard lock{mutex_};
        for (auto& s : streams_) streams.push_back(s.get());
    }
    for (Stream* s : streams) topUp(*s);
}

void SdlAudio::workerLoop() {
    std::vector<Stream*> streams;
    for (;;) {
        {
            std::unique_lock lock{mutex_};
            if (quit_) return;
            streams.clear();
            // Gathered again on each round, so that streams loaded since the last one are
            // included.
            for (auto& s : streams_) streams.push_back(s.get());
        }
        for (Stream* s : streams) topUp(*s);
        // One sound at a time, so that the rings are topped up between.
        if (prepareNext()) continue;
        std::unique_lock lock{mutex_};
        // Tested under the same lock the wait gives up, so the destructor's notice cannot fall
        // between the test and the wait.
        if (quit_) return;
        // A play wakes it at once; otherwise it looks again well before a ring could run dry.
        wake_.wait_for(lock, std::chrono::milliseconds{10});
    }
}

}  // namespace velmorra::platform
