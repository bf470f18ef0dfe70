/*
 * Answers the engine's questions and requests about the desktop through SDL, the environment and a
 * few system files. Web and store links pass a scheme check before openChecked hands them to SDL.
 * Dialog answers and submitted texts go through the mailbox instead of being called on the spot.
 * The text field is a small state machine: openTextField starts it, handleEvent gathers typing
 * while it is open, and closeTextField stops it.
 */
#include "platform/system_sdl.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

namespace velmorra::platform {

namespace {
// A file that cannot be opened gives an empty string, which model() turns into its fallback.
std::string readFirstLine(const char* path) {
    std::ifstream in{path};
    std::string line;
    std::getline(in, line);
    return line;
}

// "pt_BR.UTF-8" -> "pt-BR"; "C" or "POSIX" -> "en-US".
std::string localeFromEnvironment() {
    // The POSIX order of precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable set to nothing counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v == nullptr || *v == '\0') continue;
        std::string s{v};
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "en-US";
        // Cuts off the encoding and the modifier: "ca_ES@valencia" leaves "ca_ES". With neither
        // present, find_first_of gives npos and the whole string stays.
        s = s.substr(0, s.find_first_of(".@"));
        std::replace(s.begin(), s.end(), '_', '-');
        return s;
    }
    return "en-US";
}
}  // namespace

namespace {
std::string lowered(std::string text) {
    // The characters pass as unsigned because std::tolower is undefined for negative values, which
    // bytes of UTF-8 may be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The scheme, then "://" and something after it (a host), and no control characters anywhere.
bool isAddressOf(const std::string& url, std::string_view scheme) {
    auto colon = url.find(':');
    // Only the link's side is lowered, so callers must give the scheme in lower case.
    if (colon == std::string::npos || lowered(url.substr(0, colon)) != scheme) return false;
    if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}
}  // namespace

bool isSafeUrl(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    if (lowered(url.substr(0, colon)) == "mailto") return url.size() > colon + 1;
    return isAddressOf(url, "http") || isAddressOf(url, "https");
}

bool isStoreUrl(const std::string& url, const std::string& storeScheme) {
    // The scheme is expected bare: it is compared with the text before the link's first colon, so
    // one that holds a colon never matches.
    const std::string scheme = lowered(storeScheme);
    // Never a way round the check of outside links: a file or a script is no store.
    if (scheme.empty() || scheme == "file" || scheme == "javascript" || scheme == "data") return false;
    return isAddressOf(url, scheme);
}

std::string SdlSystem::platformName() const { return SDL_GetPlatform(); }

std::string SdlSystem::platformVersion() const {
    utsname u{};
    if (uname(&u) != 0) return "";
    return u.release;
}

std::string SdlSystem::model() const {
    std::string m = readFirstLine("/sys/class/dmi/id/product_name");
    return m.empty() ? "desktop" : m;
}

std::string SdlSystem::interfaceLanguage() const {
    // SDL lists the locales by preference in one allocation, so the strings are copied out before
    // the single SDL_free. An empty answer falls through to the environment.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string lang = locales[0].language != nullptr ? locales[0].language : "";
        if (!lang.empty() && locales[0].country != nullptr) lang += std::string{"-"} + locales[0].country;
        SDL_free(locales);
        if (!lang.empty()) return lang;
    }
    return localeFromEnvironment();
}

std::string SdlSystem::locale() const { return localeFromEnvironment(); }

void SdlSystem::alert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      std::function<void(int)> done) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i + 1 == buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // Ids count from 1, which leaves 0 to mean that no button was chosen. For "Yes" and "No",
        // Return gives 1 and Escape gives 2; a lone button takes both keys. The text pointers
        // borrow from `buttons`, which outlives the blocking call below.
        data.push_back({flags, static_cast<int>(i + 1), buttons[i].c_str()});
    }
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, window_,   title.c_str(), message.c_str(),
                           static_cast<int>(data.size()), data.data(), nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        log(std::string{"alert could not be shown: "} + SDL_GetError());
        pressed = 0;
    }
    // SDL reports -1 when the dialog is closed without a button; `done` then gets 0, as it does
    // after a failure.
    if (pressed < 0) pressed = 0;
    if (done) mailbox_.post([done, pressed] { done(pressed); });
}

void SdlSystem::openTextField(engine::Box, std::function<void(const std::string&)> submitted) {
    fieldOpen_ = true;
    // Opening again while a field is open discards its text and replaces its callback.
    fieldText_.clear();
    fieldSubmitted_ = std::move(submitted);
    SDL_StartTextInput();
}

void SdlSystem::closeTextField() {
    if (!fieldOpen_) return;
    fieldOpen_ = false;
    // Frees whatever the callback captured. fieldText_ stays readable until the next opening.
    fieldSubmitted_ = nullptr;
    SDL_StopTextInput();
}

bool SdlSystem::handleEvent(const SDL_Event& event) {
    if (!fieldOpen_) return false;
    if (event.type == SDL_TEXTINPUT) {
        fieldText_ += event.text.text;
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        auto key = event.key.keysym.sym;
        if (key == SDLK_BACKSPACE) {
            // Drop one whole UTF-8 character.
            while (!fieldText_.empty()) {
                unsigned char c = static_cast<unsigned char>(fieldText_.back());
                fieldText_.pop_back();
                // Continuation bytes have the form 10xxxxxx. For "é" (C3 A9) the loop removes A9,
                // goes on, removes C3 and stops.
                if ((c & 0xC0) != 0x80) break;
            }
            return true;
        }
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
            // Return neither closes nor clears the field. The posted task holds its own copies, so
            // later typing or closing does not alter what is submitted.
            auto submitted = fieldSubmitted_;
            std::string text = fieldText_;
            if (submitted) mailbox_.post([submitted, text] { submitted(text); });
            return true;
        }
    }
    return false;
}

bool SdlSystem::openUrl(const std::string& url) {
    if (!isSafeUrl(url)) {
        log("refused to open a link that is not a web or mail address: " + url);
        return false;
    }
    return openChecked(url);
}

bool SdlSystem::openStoreUrl(const std::string& url, const std::string& storeScheme) {
    if (!isSafeUrl(url) && !isStoreUrl(url, storeScheme)) {
        log("refused to open a store link that is neither a web address nor of the store's own scheme: " + url);
        return false;
    }
    return openChecked(url);
}

bool SdlSystem::openChecked(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log(std::string{"could not open "} + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlSystem::share(const std::string& path) {
    // A desktop has no share sheet: the picture goes to the user's pictures folder.
    if (picturesDir_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(picturesDir_, ec);
    auto target = std::filesystem::path{picturesDir_} / std::filesystem::path{path}.filename();
    // copy_file sets ec afresh, so a folder that could not be created shows up as a failed copy. A
    // picture of the same name is replaced.
    std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        log("could not save " + target.string() + ": " + ec.message());
        return false;
    }
    log("saved " + target.string());
    return true;
}

bool SdlSystem::openFolder(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    // The file manager opens a folder given as a file link.
    if (SDL_OpenURL(("file://" + path).c_str()) != 0) {
        log("could not open the folder " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SdlSystem::setFullScreen(bool on) {
    if (window_ != nullptr) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlSystem::isFullScreen() const {
    // SDL's desktop flag includes the plain full-screen bit, so this holds in either full-screen
    // mode.
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlSystem::log(const std::string& line) { std::cerr << line << '\n'; }

void SdlSystem::quit() {
    // Only queues the event; nothing stops until the event loop takes it out.
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

}  // namespace velmorra::platform
