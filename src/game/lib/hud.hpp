#pragma once
// The heads-up display and the satchel. The display is one set of objects built once, lying above
// every scene for the whole run: the satchel bar with its thumbnails and the hint, postcard and
// camera buttons, the satchel, map and menu buttons, the desert buttons, the hint and postcard
// dialogs and the fast-travel tooltip. Scenes show and hide it; while it is hidden nothing of it
// takes a touch. Parts that other libraries move or fill are public members under the names
// those libraries know them by.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls.hpp"
#include "engine/engine.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

class Game;

// What the heads-up display asks of the libraries around it. A link left empty does nothing (the
// hint sequence then finds an empty hint), so the display works before its neighbours are wired.
struct HudLinks {
    struct Hint {
        std::string text;
        std::string video;   // the identifier of the hint's video; empty once the game is done
    };
    // The hint sequence: the next hint for the progress made so far.
    std::function<Hint()> findNextHint;
    // The hint cooldown: start it (600 s); stop its tick, the seconds left staying; show or hide
    // its countdown on the hint button.
    std::function<void()> startCooldownTimer;
    std::function<void()> stopCooldownTimer;
    std::function<void()> showCooldownTimer;
    std::function<void()> hideCooldownTimer;
    // The postcard editor, over the view of the scene being played (nullptr when there is none).
    std::function<void(engine::Group* sceneView)> newPostcard;
    // Takes away a postcard notice standing over the satchel bar.
    std::function<void()> hidePostcardEvent;
    // Touches on the fast-travel tooltip's box and on its dismiss area.
    std::function<bool(const engine::TouchEvent&)> touchFastTravelToucharea;
};

// A box with an arrow under it pointing at what it talks about, and a text.
struct Tooltip {
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::RectShape> bg;
    std::shared_ptr<engine::PolygonShape> arrow;
    std::shared_ptr<engine::Text> text;
};

class Hud {
public:
    explicit Hud(Game& game);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // At start-up, once the saved tables are in: shows the first page of the saved satchel.
    void create();

    void show();
    void hide();
    // Set only by show and hide; overlays remember it while they are open.
    [[nodiscard]] bool visible() const { return groupHUDVisible_; }
    // The root; the message bar goes in last, so that it lies over everything in it.
    [[nodiscard]] engine::Group& group() { return *root_; }
    [[nodiscard]] const std::shared_ptr<engine::Group>& root() const { return root_; }

    void showDesertExitButton();
    void hideDesertExitButton();

    // The hint dialog, with a hint's text; both answer true.
    bool showHelpDialog(const std::string& text);
    bool closeHelpDialog();
    // The hint cooldown on the hint button, as the hint sequence reckons it: the mask's offset
    // sets how much of the coloured button shows (-96 all of it), the translucent copy lies under
    // it and the countdown over it.
    void drawHintCooldown(double maskOffset, double translucentAlpha, double textAlpha, const std::string& text);
    // The tooltip that says a new hint has to wait.
    void showCooldownTooltip();
    void hideCooldownTooltip();

    // The number of clue photos on the camera button: shown while there is one.
    void refreshPhotoCount();
    // Puts everything that follows the screen's edges where the edges are now.
    void place();
    // A text of the heads-up display from the chosen language, remembering its key.
    void say(engine::Text& text, std::string_view key);

    // A scene's own listener on a part of the display (the map, camera, open satchel or compass
    // button): it hears the part's taps before the part's own action, which stays, and is
    // forgotten once that visit is over.
    void addSceneTap(const engine::Node& part, engine::OwnerId visit, std::function<void()> onTap);

    HudLinks links;

    // ---- the satchel bar, at the bottom; positions inside it are relative to it ----
    std::shared_ptr<engine::Group> groupItemsHolder;
    std::shared_ptr<engine::Image> itemsHolderPicture;
    std::shared_ptr<engine::Image> btnItemsLeft;
    std::shared_ptr<engine::Image> btnItemsRight;
    std::shared_ptr<engine::Image> itemBorder;
    std::shared_ptr<engine::RectShape> itemLabelTextBg;
    std::shared_ptr<engine::Text> itemLabelText;
    std::shared_ptr<engine::Group> itemAddedFlashHolder;
    std::shared_ptr<engine::Image> itemAddedFlash;
    std::shared_ptr<engine::Image> btnHUDHintsTransparent;
    std::shared_ptr<engine::Image> btnHUDHints;
    std::shared_ptr<engine::Text> btnHUDHintsCooldownText;
    Tooltip btnHUDHintsCooldownTooltip;
    std::shared_ptr<engine::Image> btnHUDPostcard;
    std::shared_ptr<engine::Group> groupHudCamera;
    std::shared_ptr<engine::Image> btnHUDCamera;
    std::shared_ptr<engine::Image> hudCameraCountBubble;
    std::shared_ptr<engine::Text> hudCameraCountText;

    // ---- the corner buttons ----
    std::shared_ptr<engine::Group> groupHUDBtnMap;
    std::shared_ptr<engine::Image> mapShadow;
    std::shared_ptr<engine::Image> btnMap;
    std::shared_ptr<engine::Group> groupHUDBtnSatchel;
    std::shared_ptr<engine::Image> satchelShadow;
    std::shared_ptr<engine::Image> satchelClosed;
    std::shared_ptr<engine::Image> satchelOpen;
    std::shared_ptr<engine::Image> btnDesertCompass;
    std::shared_ptr<engine::Image> btnExitDesert;
    std::shared_ptr<engine::Image> btnSettings;

    // ---- the hint dialog ----
    std::shared_ptr<engine::Group> groupHelpDialog;
    std::shared_ptr<engine::RectShape> helpDialogBg;
    std::shared_ptr<engine::RectShape> helpDialogTextBg;
    std::shared_ptr<engine::Text> helpDialogHeaderText;
    std::shared_ptr<engine::Text> helpDialogText;
    std::shared_ptr<engine::Text> helpDialogNeedMoreHelpText;
    std::shared_ptr<engine::Button> btnHelpDialogWatchVideo;
    std::shared_ptr<engine::Image> btnHelpClose;

    // ---- above the root: hud.hide leaves these as they are ----
    std::shared_ptr<engine::Group> groupPostcardDialog;
    std::shared_ptr<engine::RectShape> postcardDialogBg;
    std::shared_ptr<engine::RectShape> postcardDialogTextBg;
    std::shared_ptr<engine::Text> postcardDialogHeaderText;
    std::shared_ptr<engine::Text> postcardDialogText;
    std::shared_ptr<engine::Image> postcardBtnAdd;
    std::shared_ptr<engine::Image> postcardBtnAddIcon;
    std::shared_ptr<engine::Text> postcardBtnAddText;
    std::shared_ptr<engine::Image> postcardBtnAll3;
    std::shared_ptr<engine::Image> postcardBtnAll2;
    std::shared_ptr<engine::Image> postcardBtnAll1;
    std::shared_ptr<engine::CircleShape> postcardBtnAllCountBubble;
    std::shared_ptr<engine::Text> postcardBtnAllCountText;
    std::shared_ptr<engine::Text> postcardBtnAllText;
    std::shared_ptr<engine::Image> btnPostcardDialogClose;

    std::shared_ptr<engine::RectShape> fastTravelTooltipToucharea;
    Tooltip fastTravelTooltip;

private:
    struct DialogForm {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::RectShape> bg;
        std::shared_ptr<engine::RectShape> frame;
        std::shared_ptr<engine::Text> header;
        std::shared_ptr<engine::Image> close;
    };
    struct SceneTap {
        const engine::Node* part;
        engine::OwnerId visit;
        std::function<void()> onTap;
    };

    void buildSatchelBar();
    void buildCornerButtons();
    void buildHelpDialog();
    void buildPostcardDialog();
    void buildFastTravel();
    DialogForm dialogForm(engine::Group& parent, const std::string& name);
    Tooltip tooltip(engine::Group& parent, double boxX, double boxY, double arrowX);
    static void placeTooltip(Tooltip& tip, double boxX, double boxY, double arrowX);
    // A button that acts on the start of a touch and answers it as handled.
    void onTap(const engine::NodePtr& node, std::function<void()> action);
    // Runs the scenes' own listeners of a part that are still of the visit being played.
    void tellScenes(const engine::Node& part);
    void forgetEndedVisits();
    // The back and escape keys close the hint dialog; kept the newest listener, since the stage
    // asks the newest first and the dialog lies over every scene.
    void listenToKeys();
    bool onKey(const engine::KeyEvent& key);
    [[nodiscard]] bool menuButtonAtCorner() const;

    void pressMap();
    void pressMenu();
    void pressCamera();
    void pressPostcard();
    void pressHint();
    void pressExitDesert();
    void fadeHelpDialogOut();
    void openHintVideo();

    Game& game_;
    engine::Engine& engine_;
    engine::OwnerId owner_;
    std::shared_ptr<engine::Group> root_;
    bool groupHUDVisible_ = false;
    std::optional<engine::ListenerId> keyListener_;
    std::optional<engine::TimerId> tooltipHide_;
    std::vector<SceneTap> sceneTaps_;
};

// The satchel: the items taken, five to a page in the satchel bar, and the one selected. It draws
// into the heads-up display's objects and keeps one group of its own, the shown page's thumbnails.
class Inventory {
public:
    static constexpr int kPageSize = 5;
    // A thumbnail in the bar: its item and kind, and the slot of the page it stands in (from 1).
    struct Thumbnail {
        std::shared_ptr<engine::Image> picture;
        std::string item;
        bool clue = false;
        int slot = 1;
    };

    explicit Inventory(Game& game);
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Builds the shown page again; with `jumpToNewest` it shows the last page and flashes the
    // newest item's slot. Every rebuild drops the selection.
    bool loadItems(bool jumpToNewest = false);
    // Opens and closes the bar; with a touch, only on its start. The callers see whether the bar
    // is already open or closed.
    bool showItemsHolder();
    bool showItemsHolder(const engine::TouchEvent& event);
    bool hideItemsHolder();
    bool hideItemsHolder(const engine::TouchEvent& event);
    bool previousItems(const engine::TouchEvent& event);
    bool nextItems(const engine::TouchEvent& event);
    void clearSelectedItem();
    // The scene's picture of the item vanishes; an item not yet held goes in, the page with it
    // shows and flashes it, and the bar opens.
    void addItemToInventory(engine::Node& picture, ItemName item);
    // Takes an item out (any name: the migration takes out names that are no longer items).
    void removeItemFromInventory(std::string_view item);
    // Puts the bar where the screen's lower edge is now, open or closed; a slide under way ends
    // there at once.
    void placeBar();
    // A test's or script's set-up: the same rules as taking the item, with no picture to hide,
    // no sound, no flash and the bar left as it is. False for a name that is no item.
    bool giveItem(std::string_view item);

    [[nodiscard]] bool itemsHolderOpen() const { return itemsHolderOpen_; }
    [[nodiscard]] const std::vector<Thumbnail>& thumbnails() const { return thumbnails_; }
    [[nodiscard]] engine::Group& thumbnailGroup() { return *group_; }

    // The first item of the last page for that many items, counted from 1.
    [[nodiscard]] static int startOfLastPage(std::size_t count);
    // The x of a slot of the page (1 to 5), in the bar.
    [[nodiscard]] static double slotX(int slot);

    // The name of the selected item, or empty; scenes read it when a hit area is tapped.
    std::string currentSelectedItem;
    // The first item of the shown page, counted from 1: 1, 6, 11, ...
    int startItemNumber = 1;

private:
    void rebuild(bool jumpToNewest, bool flash);
    void turnPage(int by);
    void tapThumbnail(const std::string& item, bool clue, int slot);
    void hideLabelAtOnce();
    void fadeLabelOut();
    void playFlash(int slot);
    void putPopUpsBack();

    Game& game_;
    engine::Engine& engine_;
    engine::OwnerId owner_;
    std::shared_ptr<engine::Group> group_;
    std::vector<Thumbnail> thumbnails_;
    bool itemsHolderOpen_ = false;
};

}  // namespace velmorra::game
