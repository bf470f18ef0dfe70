#pragma once
// The maker's announcement of a new game: asked for once a run, its picture downloaded once into
// the documents folder, and shown on the main menu as a badge whose picture opens the announced
// game's page in this build's store. The launch screen waits for that download.
//
// The answer comes from a server and may be anything: a notice is taken only when every field the
// game uses is of its form (a plain picture name in the documents folder, a secure picture address
// or one on the notice server itself, a short title, a store id of its column's form), and its
// picture only when it is a PNG or JPEG of bounded size that decodes. Anything else is no notice:
// the game goes on as it would without a network.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "game/app/build_config.hpp"
#include "game/lib/store_links.hpp"
#include "game/lib/texts.hpp"

namespace velmorra::game {

class NewGameNotice {
public:
    static constexpr const char* kStoredFile = "new_game_notification.json";
    static constexpr const char* kDownloadedEvent = "newGameImageDownloaded";
    // Far beyond any real notice; a larger answer is refused rather than stored.
    static constexpr std::size_t kLargestNotice = std::size_t{64} << 10;
    static constexpr std::size_t kLargestPicture = std::size_t{1} << 20;
    static constexpr double kLargestPictureSide = 2048;
    static constexpr std::size_t kLongestFileName = 64;
    static constexpr std::size_t kLongestTitle = 100;
    static constexpr std::size_t kLongestUrl = 2048;

    // What the badge is made of, from back to front.
    static constexpr const char* kGlowPicture = "images/objects_core/gradient_circle_200.png";
    static constexpr const char* kSpinnerPicture = "images/objects_core/spinner_2.png";

    // `titleFont` is the game's bold title face; `links` opens the announced game's page.
    NewGameNotice(engine::Engine& engine, const BuildConfig& config, const Texts& texts, std::string titleFont,
                  const StoreLinks& links);
    ~NewGameNotice();
    NewGameNotice(const NewGameNotice&) = delete;
    NewGameNotice& operator=(const NewGameNotice&) = delete;

    // Sends the request, once a run; the answer is handled when it arrives, in turn with other events.
    void getServerVariableAndImage();
    [[nodiscard]] bool downloadingNewGameImage() const { return downloading_; }
    [[nodiscard]] const std::string& requestUrl() const { return url_; }

    // Builds the badge from the stored notice into `parent` at (x, y), turned by `tilt` degrees and
    // fully transparent. False when it builds nothing; the badge of an earlier call is forgotten
    // either way (it went with that visit's view).
    bool loadNewGameNotification(engine::Group& parent, double x, double y, double tilt);
    // Grows the badge in and starts its spinner; nothing without a badge.
    void animateIn();
    // Takes the badge's parts away, its spinner's turning with them; nothing without a badge.
    void remove();
    // The badge built last, while it has its parts.
    [[nodiscard]] engine::Group* badge() const { return badge_ ? badge_->group.get() : nullptr; }
    [[nodiscard]] engine::Image* badgePicture() const { return badge_ ? badge_->picture.get() : nullptr; }

    // ---- the checks, for the tests ----
    // A plain name of a picture in the documents folder: letters, digits, '_', '-' and '.', no
    // leading dot, no "..", at most kLongestFileName long, ending in .png, .jpg or .jpeg.
    [[nodiscard]] static bool isPictureFileName(std::string_view name);
    // An https address, or one on the notice server's own host by its scheme; printable ASCII, no
    // user part, at most kLongestUrl long.
    [[nodiscard]] bool isPictureUrl(std::string_view url) const;
    // The picture's bytes are a PNG or a JPEG, as its name says, and within the size limit.
    [[nodiscard]] static bool isPictureOfItsName(std::string_view name, std::string_view bytes);

private:
    struct Badge {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> glow;
        std::shared_ptr<engine::Image> spinner;
        std::shared_ptr<engine::RectShape> tile;
        std::shared_ptr<engine::Image> picture;
        std::shared_ptr<engine::Text> heading;
        std::shared_ptr<engine::Text> title;
    };

    void answered(const engine::HttpAnswer& answer);
    void download(const std::string& fileName, const std::string& url);
    void downloaded(const std::string& fileName, const engine::HttpAnswer& answer);
    // The picture on disk passes every check: its bytes, and the engine can decode it.
    [[nodiscard]] bool pictureIsSound(const std::string& fileName);
    void turnSpinner();
    void log(const std::string& line) const { engine_.log(line); }

    engine::Engine& engine_;
    const BuildConfig& config_;
    const Texts& texts_;
    std::string titleFont_;
    const StoreLinks& links_;
    engine::OwnerId owner_;
    std::string url_;
    std::string noticeOrigin_;   // "scheme://host[:port]" of the notice server, lower case
    bool downloading_ = false;
    bool asked_ = false;
    std::optional<Badge> badge_;
};

}  // namespace velmorra::game
