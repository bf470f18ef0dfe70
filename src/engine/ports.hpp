#pragma once
// The engine's ports: everything that reaches outside the game's own memory comes through one of
// these small interfaces. The platform makes them real; tests and the driver give their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.hpp"
#include "engine/types.hpp"

namespace velmorra::engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the start, never going back.
    [[nodiscard]] virtual Millis now() const = 0;
    // Seconds since 1970, for dates and the "t" of web queries.
    [[nodiscard]] virtual double wallSeconds() const = 0;
};

class Random {
public:
    virtual ~Random() = default;
    // A whole number from lo to hi, both included.
    virtual int range(int lo, int hi) = 0;
    // A fraction from 0 (included) to 1 (excluded).
    virtual double unit() = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size the text takes when laid out with this style (wrapped when the style has a width).
    [[nodiscard]] virtual Size measure(const std::string& text, const TextStyle& style) = 0;
    // The text in capitals as its language writes them (`locale` "tr" for the Turkish dotted I).
    // This fallback knows only the ASCII letters; the platform's measurer knows every script.
    [[nodiscard]] virtual std::string upper(const std::string& text, const std::string& /*locale*/) {
        std::string out = text;
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
};

class ImageSource {
public:
    virtual ~ImageSource() = default;
    // The natural size of a picture, or nothing when it is missing or undecodable.
    [[nodiscard]] virtual std::optional<Size> imageSize(const std::string& path, BaseDir base) = 0;
};

// What draws the stage. Captures go through it because only it knows the pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Takes a picture of a group as shown and answers an image path that `Image` can show.
    virtual std::optional<std::string> capture(const Node& node) = 0;
    // Renders a group alone, with a transparent background, into a PNG file.
    virtual bool saveAsPng(const Node& node, const std::string& path, BaseDir base) = 0;
    // Lets go of a picture that `capture` answered, once nothing shows it any more.
    virtual void release(const std::string& /*capturePath*/) {}
};

// What stands under a file's name.
enum class FileKind { None, Regular, Folder, Other };

// Files, each written whole: the previous version survives any failure along the way.
class Files {
public:
    virtual ~Files() = default;
    using Named = std::pair<std::string, std::string>;  // a file's name and its bytes
    [[nodiscard]] virtual std::string pathFor(const std::string& name, BaseDir base) const = 0;
    [[nodiscard]] virtual std::optional<std::string> read(const std::string& name, BaseDir base) = 0;
    virtual bool write(const std::string& name, const std::string& bytes, BaseDir base) = 0;
    virtual bool remove(const std::string& name, BaseDir base) = 0;
    [[nodiscard]] virtual bool exists(const std::string& name, BaseDir base) = 0;
    // The entries of a folder, sorted by name; empty when there is none.
    [[nodiscard]] virtual std::vector<std::string> list(const std::string& folder, BaseDir base) = 0;
    // At most the first `count` bytes of a file (a picture's header, say); nothing when it cannot
    // be opened for reading. This fallback reads the whole file.
    [[nodiscard]] virtual std::optional<std::string> readStart(const std::string& name, std::size_t count,
                                                               BaseDir base) {
        auto bytes = read(name, base);
        if (bytes && bytes->size() > count) bytes->resize(count);
        return bytes;
    }
    // Several files of one folder replaced as one: after a failure, or a kill at any moment
    // followed by `finishWrites` at the next start, they are all old or all new. This fallback
    // writes them in turn and stops at the first that fails.
    virtual bool writeTogether(const std::vector<Named>& named, BaseDir base) {
        for (const auto& [name, bytes] : named)
            if (!write(name, bytes, base)) return false;
        return true;
    }
    // At start, before anything is read: finishes a `writeTogether` that a kill cut short, and
    // removes the temporary files a kill left behind.
    virtual void finishWrites(BaseDir /*base*/) {}
    // A regular file, a folder or something else (a pipe, a device) under that name.
    [[nodiscard]] virtual FileKind kindOf(const std::string& name, BaseDir base) {
        return exists(name, base) ? FileKind::Regular : FileKind::None;
    }
    // Gives a file another name in its base, never over one that exists; false when it could not.
    virtual bool moveAside(const std::string& /*from*/, const std::string& /*to*/, BaseDir /*base*/) { return false; }
};

struct HttpAnswer {
    bool ok = false;          // a 2xx answer within the limits
    int status = 0;           // 0 when no answer came at all
    std::string body;
    std::string error;        // what went wrong, for the console
};

class Network {
public:
    virtual ~Network() = default;
    using Callback = std::function<void(const HttpAnswer&)>;
    // Every callback runs later on the game's thread, in turn with the other events.
    virtual void get(const std::string& url, Callback done) = 0;
    // Downloads into a file of the documents directory; the answer's body is left empty.
    virtual void download(const std::string& url, const std::string& fileName, Callback done) = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    using SoundId = int;
    // Loads a whole effect into memory; `stream` opens a soundtrack to be decoded as it plays.
    virtual std::optional<SoundId> load(const std::string& path, bool stream) = 0;
    // Length of one pass, in milliseconds (0 when unknown).
    [[nodiscard]] virtual Millis duration(SoundId sound) const = 0;
    // Channels count from 1. `loops` extra passes, -1 for ever.
    virtual void play(int channel, SoundId sound, int loops) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // 0 to 1, already clamped.
    virtual void setVolume(int channel, double volume) = 0;
};

// Services of the system around the game.
class System {
public:
    virtual ~System() = default;
    [[nodiscard]] virtual std::string platformName() const = 0;
    [[nodiscard]] virtual std::string platformVersion() const = 0;
    [[nodiscard]] virtual std::string model() const = 0;
    // Language of the interface ("en", "pt-BR") and of the locale ("en-US").
    [[nodiscard]] virtual std::string interfaceLanguage() const = 0;
    [[nodiscard]] virtual std::string locale() const = 0;
    [[nodiscard]] virtual bool isSimulator() const { return false; }

    // Shows a dialog; `done` hears the button pressed, from 1 (0 when it was dismissed).
    virtual void alert(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, std::function<void(int)> done) = 0;
    // A one-line text field over a box of the stage; `submitted` hears its text when the player
    // confirms it with enter. The game draws the field; `textFieldText` is what it holds now.
    virtual void openTextField(Box box, std::function<void(const std::string&)> submitted) = 0;
    virtual void closeTextField() = 0;
    [[nodiscard]] virtual std::string textFieldText() const = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // A link of the build's own store, made from the build's settings alone: besides what
    // `openUrl` opens, it may use that store's own scheme (empty for none).
    virtual bool openStoreUrl(const std::string& url, const std::string& /*storeScheme*/) { return openUrl(url); }
    // Hands a file to the system's sharing; false where there is none.
    virtual bool share(const std::string& path) = 0;
    // Whether a share sheet can be shown now, asked before anything is made to be shared.
    [[nodiscard]] virtual bool canShare() const { return true; }
    // Shows a folder of the device in the system's file manager; false where there is none.
    virtual bool openFolder(const std::string& /*path*/) { return false; }
    virtual void setFullScreen(bool on) = 0;
    [[nodiscard]] virtual bool isFullScreen() const = 0;
    virtual void log(const std::string& line) = 0;
    virtual void quit() = 0;
};

}  // namespace velmorra::engine
