#pragma once
// Stand-ins for the ports, small enough to reason about in a test: text is measured by counting
// characters, pictures have the sizes a table gives them, and nothing reaches outside memory.
// `TestEngine` puts a whole engine together over them and a manual clock.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/mailbox.hpp"
#include "engine/manual_clock.hpp"
#include "engine/offline_network.hpp"
#include "engine/ports.hpp"
#include "engine/recording_audio.hpp"
#include "engine/seeded_random.hpp"

namespace velmorra::test {

using namespace velmorra::engine;

// Every character takes half the font size; a line is 1.2 sizes high. Wrapping is not modelled:
// a style with a width reports that width and one line per started width.
class FakeTextMeasurer final : public TextMeasurer {
public:
    Size measure(const std::string& text, const TextStyle& style) override {
        ++calls;
        double width = static_cast<double>(text.size()) * style.size * 0.5;
        double lines = 1;
        if (style.width > 0 && width > style.width) {
            lines = std::ceil(width / style.width);
            width = style.width;
        }
        return {width, lines * style.size * 1.2};
    }
    int calls = 0;
};

// Pictures are what the table says; anything else is missing.
class FakeImageSource final : public ImageSource {
public:
    FakeImageSource() = default;
    FakeImageSource(std::initializer_list<std::pair<const std::string, Size>> sizes) : sizes{sizes} {}
    std::optional<Size> imageSize(const std::string& path, BaseDir) override {
        auto it = sizes.find(path);
        if (it == sizes.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, Size> sizes;
};

// Files in memory, one map per base directory.
class FakeFiles final : public Files {
public:
    std::string pathFor(const std::string& name, BaseDir base) const override {
        return std::string{prefix(base)} + name;
    }
    std::optional<std::string> read(const std::string& name, BaseDir base) override {
        auto it = files.find(pathFor(name, base));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& name, const std::string& bytes, BaseDir base) override {
        if (failWrites) return false;
        files[pathFor(name, base)] = bytes;
        return true;
    }
    bool remove(const std::string& name, BaseDir base) override { return files.erase(pathFor(name, base)) > 0; }
    bool exists(const std::string& name, BaseDir base) override { return files.contains(pathFor(name, base)); }
    std::vector<std::string> list(const std::string& folder, BaseDir base) override {
        std::string start = pathFor(folder.empty() || folder.back() == '/' ? folder : folder + "/", base);
        std::vector<std::string> out;
        for (const auto& [path, bytes] : files) {
            if (path.starts_with(start) && path.find('/', start.size()) == std::string::npos)
                out.push_back(path.substr(start.size()));
        }
        return out;  // the map keeps them sorted
    }

    std::map<std::string, std::string> files;  // by full path
    bool failWrites = false;

private:
    static const char* prefix(BaseDir base) {
        switch (base) {
            case BaseDir::Resource: return "res:";
            case BaseDir::Documents: return "doc:";
            case BaseDir::Temporary: return "tmp:";
            case BaseDir::Caches: return "cache:";
        }
        return "?:";
    }
};

// A desktop with no dialogs: alerts are written down and answered by `alertAnswer`.
class FakeSystem final : public System {
public:
    std::string platformName() const override { return "test"; }
    std::string platformVersion() const override { return "1"; }
    std::string model() const override { return "fake"; }
    std::string interfaceLanguage() const override { return language; }
    std::string locale() const override { return "en-GB"; }

    void alert(const std::string& title, const std::string&, const std::vector<std::string>&,
               std::function<void(int)> done) override {
        alerts.push_back(title);
        if (done) done(alertAnswer);
    }
    void openTextField(Box, std::function<void(const std::string&)> submitted) override {
        textField = std::move(submitted);
    }
    void closeTextField() override { textField = nullptr; }
    std::string textFieldText() const override { return fieldText; }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    bool openStoreUrl(const std::string& url, const std::string& storeScheme) override {
        storeLinks.push_back({url, storeScheme});
        return openUrl(url);
    }
    bool share(const std::string& path) override {
        if (shareSheet) shared.push_back(path);
        return shareSheet;
    }
    [[nodiscard]] bool canShare() const override { return shareSheet; }
    bool openFolder(const std::string& path) override {
        folders.push_back(path);
        return true;
    }
    void setFullScreen(bool on) override { fullScreen = on; }
    bool isFullScreen() const override { return fullScreen; }
    void log(const std::string& line) override { logged.push_back(line); }
    void quit() override { quitAsked = true; }

    // Whether some logged line contains this text.
    [[nodiscard]] bool loggedContaining(const std::string& part) const {
        for (const auto& l : logged)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::string language = "en";
    int alertAnswer = 1;
    std::vector<std::string> alerts;
    std::vector<std::string> urls;
    // Of those, the ones opened as the build's own store links, with the scheme they may use.
    std::vector<std::pair<std::string, std::string>> storeLinks;
    // A share sheet to hand files to, and what was handed to it; folders shown.
    bool shareSheet = false;
    std::vector<std::string> shared;
    std::vector<std::string> folders;
    std::vector<std::string> logged;
    std::function<void(const std::string&)> textField;  // set while a field is open
    std::string fieldText;
    bool fullScreen = false;
    bool quitAsked = false;
};

// A whole engine on fakes and a manual clock. Members are declared in the order they are needed.
struct TestEngine {
    ManualClock clock;
    SeededRandom random{7};
    FakeTextMeasurer text;
    FakeImageSource images;
    FakeFiles files;
    Mailbox mailbox;
    OfflineNetwork network{mailbox};
    FakeSystem system;
    RecordingAudio audio;
    Engine engine{Ports{clock, random, text, images, files, network, system, audio, mailbox}};

    // Moves the clock on and runs one pass of the loop.
    bool step(Millis by) {
        clock.advance(by);
        return engine.update();
    }
    // Runs the loop the way the game does, up to `t`: frame by frame while something moves,
    // otherwise straight to the next moment something falls due.
    void runTo(Millis t) {
        for (int guard = 0; guard < 100000 && clock.now() < t; ++guard) {
            Millis next = t;
            if (engine.animating()) next = std::min(next, clock.now() + 16);
            if (auto wake = engine.nextWake(); wake && *wake > clock.now()) next = std::min(next, *wake);
            clock.set(next);
            engine.update();
        }
    }
    void runFor(Millis by) { runTo(clock.now() + by); }
};

}  // namespace velmorra::test
