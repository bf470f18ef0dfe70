#pragma once
// The maker's announcement of a new game: asked for once a run, its picture downloaded once
// into the documents folder. The launch screen waits for that download.

#include <string>

#include "engine/engine.hpp"
#include "game/app/build_config.hpp"

namespace velmorra::game {

class NewGameNotice {
public:
    static constexpr const char* kStoredFile = "new_game_notification.json";
    static constexpr const char* kDownloadedEvent = "newGameImageDownloaded";

    NewGameNotice(engine::Engine& engine, const BuildConfig& config);

    // Sends the request; the answer is handled when it arrives, in turn with other events.
    void getServerVariableAndImage();
    [[nodiscard]] bool downloadingNewGameImage() const { return downloading_; }
    [[nodiscard]] const std::string& requestUrl() const { return url_; }

private:
    void answered(const engine::HttpAnswer& answer);
    void download(const std::string& fileName, const std::string& url);

    engine::Engine& engine_;
    std::string url_;
    bool downloading_ = false;
    bool asked_ = false;
};

}  // namespace velmorra::game
