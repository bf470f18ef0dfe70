#pragma once
// Postcards: the editor laid over the scene being played (a picture of it shrinks into a card, a
// tap changes the greeting, the share button writes the card as a PNG into the documents folder
// and hands it to the system's share sheet), the store of postcard file names kept in
// "table_postcards.json", sharing and deleting stored cards for the postcard list, and the
// new-postcard tooltip over the satchel bar.
//
// A postcard's file name is "postcard_" and the local date and time with no leading zeros
// ("postcard_2026-3-7_9.5.3.png"); cards kept from earlier versions rely on that. A second card in
// the same second gets "_2", "_3", ... before ".png" rather than replacing the first.

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.hpp"

namespace velmorra::game {

class Game;

class Postcard {
public:
    static constexpr double kCardWidth = 760;
    static constexpr int kGreetings = 6;
    static constexpr engine::Millis kShrink = 200;
    static constexpr engine::Millis kFade = 200;
    static constexpr engine::Millis kShareLock = 2000;
    static constexpr engine::Millis kShareSheetDelay = 100;
    static constexpr const char* kShareButton = "images/buttons/btn_share.png";
    // Desktop builds have no share sheet: this button keeps the card in the documents folder.
    static constexpr const char* kSaveButton = "images/buttons/btn_save.png";

    explicit Postcard(Game& game);
    ~Postcard();
    Postcard(const Postcard&) = delete;
    Postcard& operator=(const Postcard&) = delete;

    // Opens the editor over a picture of the view; false, opening nothing, without a view.
    bool newPostcard(engine::Group* sceneView);
    // The editor's share button; only the touch's start is taken.
    bool touchBtnShare(const engine::TouchEvent& event);
    // A row of the postcard list shares its stored card.
    bool tapBtnShare(const std::string& filename);
    // Takes the name out of the list (saving it when it held names) and deletes the file.
    void deletePostcard(const std::string& filename);
    // Takes a name out of the list and saves it, leaving alone any file of that name: a listed
    // file that is no postcard (not a PNG, or a name that leads elsewhere) is not ours to delete.
    void forgetPostcard(const std::string& filename);
    // The tooltip that points at the satchel bar's postcard button, and the bar opened.
    void newPostcardEvent(engine::Group& parent);
    void hidePostcardEvent();

    // The file name of a card made at that local time, before any suffix.
    [[nodiscard]] static std::string fileNameFor(const std::tm& local);
    // A name the store may open: a plain file name in the documents folder, ending in ".png".
    [[nodiscard]] static bool isPostcardName(std::string_view name);
    // The pixel size a PNG's first bytes declare; nothing when they are not a PNG's.
    [[nodiscard]] static std::optional<engine::Size> pngSize(std::string_view start);
    // The size of a stored card, read from its header only; nothing when the file is missing,
    // misnamed or not a PNG. The list lays its rows out with it before any card is decoded.
    [[nodiscard]] std::optional<engine::Size> storedSize(const std::string& filename);

    // What the tests and the driver look at.
    [[nodiscard]] bool editorOpen() const { return editor_ != nullptr; }
    [[nodiscard]] int greetingNumber() const;
    [[nodiscard]] engine::Group* cardGroup() const;
    [[nodiscard]] engine::Node* shareButton() const;
    [[nodiscard]] engine::Node* saveButton() const;
    [[nodiscard]] engine::Node* backButton() const;
    [[nodiscard]] engine::Node* card() const;
    [[nodiscard]] engine::Group* loadingIndicator() const;
    [[nodiscard]] engine::Group* tooltip() const { return tooltip_.get(); }

private:
    struct Editor;

    void buildAroundCard();
    void changeGreeting();
    void close(engine::Millis fade);
    bool pressShare();
    void pressSave();
    // Writes the card and lists it; the name, or nothing when the file could not be written.
    std::optional<std::string> writePostcard();
    std::string freeName();
    void share(const std::string& filename, bool fromEditor);
    void cannotShare(bool fromEditor);
    [[nodiscard]] bool closesOnResume() const;
    [[nodiscard]] bool showsLoadingOnShare() const;

    Game& game_;
    engine::Engine& engine_;
    engine::OwnerId owner_;
    std::unique_ptr<Editor> editor_;
    // The card group of the last editor: a new editor takes it away before its picture is taken.
    std::shared_ptr<engine::Group> groupPostcard_;
    bool editorShareOpen_ = true;
    bool listShareOpen_ = true;
    std::shared_ptr<engine::Group> tooltip_;
};

}  // namespace velmorra::game
