#include "game/lib/new_game_notice.hpp"

#include <cmath>

#include "engine/json_safe.hpp"

namespace velmorra::game {

namespace {
// The server's answer may hold anything: only a true boolean counts as true.
bool isTrue(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}
std::string textOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}
}  // namespace

NewGameNotice::NewGameNotice(engine::Engine& engine, const BuildConfig& config) : engine_{engine} {
    auto seconds = static_cast<long long>(std::floor(engine.ports.clock.wallSeconds()));
    url_ = config.noticeServer + "/new-game-notification.json?t=" + std::to_string(seconds);
}

void NewGameNotice::getServerVariableAndImage() {
    if (asked_) return;
    asked_ = true;
    engine_.ports.network.get(url_, [this](const engine::HttpAnswer& answer) { answered(answer); });
}

void NewGameNotice::answered(const engine::HttpAnswer& answer) {
    if (!answer.ok || answer.body.empty()) {
        engine_.log("new-game notice: no answer (" + answer.error + ")");
        return;
    }
    auto notice = engine::parseJsonObject(answer.body);
    if (!notice) {
        engine_.log("new-game notice: the answer is not a JSON object");
        return;
    }
    auto& files = engine_.ports.files;
    auto stored = [&]() -> std::optional<nlohmann::json> {
        auto bytes = files.read(kStoredFile, engine::BaseDir::Documents);
        return bytes ? engine::parseJsonObject(*bytes) : std::nullopt;
    };
    auto store = [&](const nlohmann::json& value) {
        if (!files.write(kStoredFile, engine::dumpJson(value), engine::BaseDir::Documents))
            engine_.log("new-game notice: could not store the notice");
    };
    bool available = isTrue(*notice, "newGameAvailable");
    if (available) {
        std::string fileName = textOf(*notice, "imageFileName");
        std::string imageUrl = textOf(*notice, "imageURL");
        // The name comes from a server: the files port takes only a plain name in the documents.
        if (fileName.empty() || files.pathFor(fileName, engine::BaseDir::Documents).empty()) {
            engine_.log("new-game notice: the picture's name is not a plain file name");
            return;
        }
        if (!files.exists(fileName, engine::BaseDir::Documents)) {
            store(*notice);
            download(fileName, imageUrl);
        } else if (auto old = stored(); old && !isTrue(*old, "newGameAvailable")) {
            (*old)["newGameAvailable"] = true;
            store(*old);
        }
    } else if (auto old = stored(); old && isTrue(*old, "newGameAvailable")) {
        (*old)["newGameAvailable"] = false;
        store(*old);
    }
}

void NewGameNotice::download(const std::string& fileName, const std::string& url) {
    downloading_ = true;
    engine_.ports.network.download(url, fileName, [this](const engine::HttpAnswer& answer) {
        if (!answer.ok) engine_.log("new-game notice: the picture did not download (" + answer.error + ")");
        // Ended either way: the launch screen must not wait for a picture that will not come.
        downloading_ = false;
        engine_.stage.dispatch({kDownloadedEvent, ""});
    });
}

}  // namespace velmorra::game
