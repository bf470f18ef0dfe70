#pragma once
// The four kinds of scene nearly every place is: a location, a close-up of one of its things, a
// puzzle (a close-up with its own music and rules) and a clue view. Each states its own values;
// what they share is done here once.

#include <functional>
#include <optional>

#include "game/kit/cues.hpp"
#include "game/kit/scene.hpp"
#include "game/tables/all_items.hpp"

namespace velmorra::game {

// What the four kinds share: built from a region's setup, and one set of steps for every kind.
// A scene builds its view in its constructor or in `build` (which runs after the constructor,
// before the kind adds what lies over the picture), sets what the flags say in `willShow`, plays
// what its arrival plays in `didShow` and puts away what outlives no visit in `willHide`.
class RegionScene : public GameScene {
public:
    // Which of its names a twin scene was registered under (its parameter); 0 for the others.
    [[nodiscard]] int twin() const { return twin_; }

protected:
    RegionScene(const SceneSetup& setup, SceneInfo info);

    virtual void build(const engine::Params&) {}
    virtual void willShow(const engine::Params&) {}
    virtual void didShow(const engine::Params&) {}
    virtual void willHide() {}

private:
    // What the kind does around the scene's steps: after `build`, before `willShow`, after
    // `didShow` and after `willHide`.
    virtual void kindBuilt() {}
    virtual void kindWillShow() {}
    virtual void kindDidShow() {}
    virtual void kindWillHide() {}

    void onCreate(const engine::Params& params) final;
    void onShowWill(const engine::Params& params) final;
    void onShowDid(const engine::Params& params) final;
    void onHideWill() final;

    int twin_;
};

// A place the player stands in.
struct LocationInfo {
    std::string mapKey;
};

class Location : public RegionScene {
public:
    Location(const SceneSetup& setup, LocationInfo info);

protected:
    // The sky and the slow cloud layer across the top of an outdoor place.
    void addClouds(double y = 175);
    // The same, in a group of the view that holds the whole picture (moved on wide screens).
    void addClouds(engine::Group& within, double y = 175);
    // A bird call 1 to 5 s after the scene is shown.
    void addBirdCall();
    // A bird perched in the picture that flies off along its own path; add them after the
    // scene's picture. Each visit chooses afresh: all perched, two of them, or none.
    struct Bird {
        int look = 1;  // which of the three bird pictures
        engine::Vec2 at{};
        bool facesRight = false;  // which way the flying sheet flies
        engine::Vec2 flyTo{};
        engine::Millis flyTime = 1000;
        // A spot drawn anew each time the view is built: x from `at.x` to `atMost.x`, y likewise.
        std::optional<engine::Vec2> atMost{};
        double scale = 1;
        // The width and height scales the bird shrinks or stretches to as it flies off.
        std::optional<engine::Vec2> endScale{};
        // When it leaves once the flight begins; none: 100 ms after the bird before it that flies.
        std::optional<engine::Millis> delay{};
        // The group of the view the bird perches in; none: the view.
        engine::Group* within = nullptr;
    };
    void addBird(const Bird& bird);
    // The first arrival of a game perches every bird and sends them off 1 to 4 s later, once:
    // the flag says it has happened.
    void addBirdsFirstArrival(StepFlag shown) { birdsFirstArrival_ = shown; }

private:
    void kindWillShow() final;
    void kindDidShow() final;
    void kindWillHide() final;

    struct PerchedBird {
        Bird bird;
        std::shared_ptr<engine::Image> still;
        std::shared_ptr<engine::Sprite> flying;
    };
    void chooseBirds();
    void flyOff();

    std::shared_ptr<engine::Image> clouds_;
    bool birdCall_ = false;
    std::vector<PerchedBird> birds_;
    bool birdsFlown_ = false;
    StepFlag birdsFirstArrival_ = nullptr;
};

struct CloseUpInfo {
    SceneName parent;
    std::string mapKey;  // close-ups have none; a few puzzles mark a place
};

// One thing of a location seen closely, with the back button in the lower left corner.
class CloseUp : public RegionScene {
public:
    CloseUp(const SceneSetup& setup, CloseUpInfo info);

protected:
    // The music type stored on show: a puzzle's differs from its region's.
    CloseUp(const SceneSetup& setup, CloseUpInfo info, std::string musicType);
    // Back to the parent; a puzzle also changes the music back.
    virtual void goBack();
    [[nodiscard]] SceneName parent() const { return info_.parent; }
    [[nodiscard]] engine::Image& backButton() { return *back_; }
    // While false the back button and keys do nothing (a solved puzzle on its way back).
    bool backAllowed = true;
    // Puts the scene's own corner buttons against the screen's edges again after a resize.
    virtual void placeCornerButtons() {}

    void kindBuilt() override;
    void kindDidShow() override;

private:
    void placeBackButton();

    CloseUpInfo info_;
    std::shared_ptr<engine::Image> back_;
};

struct PuzzleInfo {
    SceneName parent;
    std::string mapKey;
    // Given, a puzzle shown with this flag already set shows its solved state (`showSolved`) and
    // takes no moves: only its back button answers. None: the puzzle stays open once solved (a
    // stone to take from it).
    StepFlag solvedWhen = nullptr;
};

// The puzzle's side of a win, in order: no way back but the return (back and escape are taken
// and do nothing), the heads-up display hidden, what the win used taken from the player, the
// Solved flag saved; then the cues of the solved picture or sound, and after `returnAfter` the
// puzzle music out, the region's soundtrack asked for, the overlays held back if `holdPopups`,
// and the fade to the parent over `fadeTime`.
struct Solving {
    StepFlag solved = nullptr;
    // The clue item the win consumed, and the clue photo it served.
    std::optional<ItemName> takesItem{};
    std::optional<CluePhotoName> takesPhoto{};
    // From the winning move.
    std::vector<Cue> cues{};
    engine::Millis returnAfter = 0;
    engine::Millis fadeTime = 400;
    bool holdPopups = true;
    // Back and escape stay live while the sequence runs: either ends it at once with the return
    // its end would make (the click, the music, the overlays held back, the same fade), and that
    // end then does not come a second time. Off, they are taken and do nothing until the return.
    bool backReturnsAtOnce = false;
};

// How the puzzle layer is drawn on wide screens.
struct PuzzleLayer {
    double scale = 0.9;
    engine::Vec2 at{51, 38};
};

// A close-up holding a puzzle: the puzzle music plays while it is open, and the region's
// soundtrack again on the way back.
class Puzzle : public CloseUp {
public:
    Puzzle(const SceneSetup& setup, PuzzleInfo info);

protected:
    void goBack() override;
    // The whole of a win, as `Solving` says.
    void solve(Solving solving);
    // Its first step alone, for a win whose return waits on the puzzle's own animation: no way
    // back but the return, the heads-up display hidden, the flag saved.
    void solved(bool& solvedFlag);
    // The return to the parent after a pause, with the region's music again.
    void returnToParent(engine::Millis pause, engine::Millis fadeTime = 400, bool holdPopups = true);

    // The reset button under the top right corner and the skip button below it. A tap plays the
    // click, then does the puzzle's own part. They follow the screen's right edge on a resize and
    // go with the back button when the puzzle is solved.
    engine::Image& addResetButton(std::function<void()> reset);
    engine::Image& addSkipButton(std::function<void()> skip);
    // Back, reset and skip at alpha 0, where they take no more touches.
    void hideButtons();
    // The group holding the board: on wide screens it is drawn at `wide.scale` (nine tenths),
    // moved to `wide.at` (lower and to the right), over the full-size background. Touches are tested where its pieces
    // are shown.
    std::shared_ptr<engine::Group> addPuzzleLayer(PuzzleLayer wide = {});
    // What a puzzle shown already solved looks like.
    virtual void showSolved() {}

private:
    void placeCornerButtons() override;
    void kindWillShow() override;
    std::shared_ptr<engine::Image> addCornerButton(const char* picture, const char* name, std::function<void()> fn);

    // The return itself, once: the puzzle music out, the region's asked for, the fade.
    void returnNow(engine::Millis fadeTime, bool holdPopups);

    StepFlag solvedWhen_;
    // Set while a solving sequence may be ended by the back key (`Solving::backReturnsAtOnce`).
    std::function<void()> returnEarly_;
    bool returned_ = false;
    std::shared_ptr<engine::Image> reset_;
    std::shared_ptr<engine::Image> skip_;
};

struct ClueViewInfo {
    SceneName parent;
    CluePhotoName photo;
    // Set the first time the view is seen, so the photo is taken once per game.
    bool Steps::*clueFound = nullptr;
};

// A close-up of a clue that the camera photographs the first time it is seen.
class ClueView : public CloseUp {
public:
    ClueView(const SceneSetup& setup, ClueViewInfo info);

private:
    void kindDidShow() final;

    ClueViewInfo clue_;
};

}  // namespace velmorra::game
