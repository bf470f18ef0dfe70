#pragma once
// The system as the driver plays it: alerts wait for `alert N`, the text field takes `type`,
// links and shared files are listed instead of opened, and quitting ends the script.

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/mailbox.hpp"
#include "engine/ports.hpp"

namespace velmorra::drive {

class DriverSystem final : public engine::System {
public:
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        std::function<void(int)> done;
    };

    DriverSystem(engine::Mailbox& mailbox, std::string locale, bool canShare)
        : mailbox_{mailbox}, locale_{std::move(locale)}, canShare_{canShare} {}

    [[nodiscard]] std::string platformName() const override { return "Linux"; }
    [[nodiscard]] std::string platformVersion() const override { return "driver"; }
    [[nodiscard]] std::string model() const override { return "driver"; }
    [[nodiscard]] std::string interfaceLanguage() const override { return locale_; }
    [[nodiscard]] std::string locale() const override { return locale_; }

    void alert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
               std::function<void(int)> done) override {
        alerts_.push_back({title, message, buttons, std::move(done)});
    }
    // Presses button n (from 1) of the oldest open alert; false when there is none or no such button.
    bool pressAlert(int n) {
        if (alerts_.empty() || n < 1 || n > static_cast<int>(alerts_[0].buttons.size())) return false;
        auto done = alerts_[0].done;
        alerts_.erase(alerts_.begin());
        if (done) mailbox_.post([done, n] { done(n); });
        return true;
    }
    [[nodiscard]] const std::vector<Alert>& alerts() const { return alerts_; }

    void openTextField(engine::Box, std::function<void(const std::string&)> submitted) override {
        fieldOpen_ = true;
        fieldText_.clear();
        submitted_ = std::move(submitted);
    }
    void closeTextField() override {
        fieldOpen_ = false;
        submitted_ = nullptr;
    }
    [[nodiscard]] std::string textFieldText() const override { return fieldText_; }
    bool type(const std::string& text) {
        if (!fieldOpen_) return false;
        fieldText_ = text;
        return true;
    }
    // Enter with the field open submits it; answers whether the field took the key.
    bool submitField() {
        if (!fieldOpen_ || !submitted_) return false;
        auto submitted = submitted_;
        std::string text = fieldText_;
        mailbox_.post([submitted, text] { submitted(text); });
        return true;
    }

    bool openUrl(const std::string& url) override {
        urls_.push_back(url);
        return true;
    }
    [[nodiscard]] bool canShare() const override { return canShare_; }
    // A folder shown in the file manager is listed with the links, as a file link.
    bool openFolder(const std::string& path) override {
        urls_.push_back("file://" + path);
        return true;
    }
    bool share(const std::string& path) override {
        if (!canShare_) return false;
        shared_.push_back(path);
        return true;
    }
    void setFullScreen(bool on) override { fullScreen_ = on; }
    [[nodiscard]] bool isFullScreen() const override { return fullScreen_; }
    void log(const std::string& line) override { std::cerr << line << '\n'; }
    void quit() override { quit_ = true; }

    [[nodiscard]] bool quitting() const { return quit_; }
    // What happened since the last `state`, emptied by taking it.
    std::vector<std::string> takeUrls() { return std::exchange(urls_, {}); }
    std::vector<std::string> takeShared() { return std::exchange(shared_, {}); }
    [[nodiscard]] const std::vector<std::string>& urls() const { return urls_; }

private:
    engine::Mailbox& mailbox_;
    std::string locale_;
    bool canShare_;
    std::vector<Alert> alerts_;
    bool fieldOpen_ = false;
    std::string fieldText_;
    std::function<void(const std::string&)> submitted_;
    std::vector<std::string> urls_;
    std::vector<std::string> shared_;
    bool fullScreen_ = false;
    bool quit_ = false;
};

}  // namespace velmorra::drive
