#pragma once
// The system around the game on a Linux desktop, through SDL.

#include <functional>
#include <string>

#include <SDL.h>

#include "engine/mailbox.hpp"
#include "engine/ports.hpp"

namespace velmorra::platform {

class SdlSystem final : public engine::System {
public:
    // Answers (alert buttons, submitted texts) are posted to the mailbox, to run in turn.
    explicit SdlSystem(engine::Mailbox& mailbox) : mailbox_{mailbox} {}
    void setWindow(SDL_Window* window) { window_ = window; }
    // Where shared pictures go: the user's pictures folder.
    void setPicturesDir(std::string dir) { picturesDir_ = std::move(dir); }

    [[nodiscard]] std::string platformName() const override;
    [[nodiscard]] std::string platformVersion() const override;
    [[nodiscard]] std::string model() const override;
    [[nodiscard]] std::string interfaceLanguage() const override;
    [[nodiscard]] std::string locale() const override;

    void alert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
               std::function<void(int)> done) override;
    void openTextField(engine::Box box, std::function<void(const std::string&)> submitted) override;
    void closeTextField() override;
    [[nodiscard]] std::string textFieldText() const override { return fieldText_; }
    bool openUrl(const std::string& url) override;
    bool openStoreUrl(const std::string& url, const std::string& storeScheme) override;
    bool share(const std::string& path) override;
    // A desktop has no share sheet; nothing goes to the pictures folder on the player's behalf.
    [[nodiscard]] bool canShare() const override { return false; }
    bool openFolder(const std::string& path) override;
    void setFullScreen(bool on) override;
    [[nodiscard]] bool isFullScreen() const override;
    void log(const std::string& line) override;
    void quit() override;

    // Text input while the field is open; answers whether the event was the field's.
    bool handleEvent(const SDL_Event& event);
    [[nodiscard]] bool textFieldOpen() const { return fieldOpen_; }

private:
    bool openChecked(const std::string& url);

    engine::Mailbox& mailbox_;
    SDL_Window* window_ = nullptr;
    std::string picturesDir_;
    bool fieldOpen_ = false;
    std::string fieldText_;
    std::function<void(const std::string&)> fieldSubmitted_;
};

// Only links a browser should open: http, https and mail. Anything else (file:, javascript:,
// a program's own scheme) may arrive from a server and is refused.
bool isSafeUrl(const std::string& url);
// What the game's own store links may be besides: that store's scheme, "://" and more, with no
// control characters. Only links the game makes from its build settings are checked so.
bool isStoreUrl(const std::string& url, const std::string& storeScheme);

}  // namespace velmorra::platform
