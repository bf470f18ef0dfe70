#pragma once
// A hidden screen for adjusting a game in progress: which items are in the satchel, which
// progress flags are set, and in which scene Continue resumes. Its words are fixed English.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

class DeveloperTools final : public GameScene {
public:
    explicit DeveloperTools(Game& game);

    enum class List { Main, Items, Steps, Scenes };
    static constexpr double kBarHeight = 48;
    static constexpr double kRowHeight = 42;
    static constexpr engine::Millis kSlide = 600;

    // The progress flags in ascending text order.
    [[nodiscard]] static std::vector<std::string> stepRows();
    // The game's places that can be resumed: the names of its table of scenes that begin with
    // "scenes." and that this build has registered, without that prefix, in ascending text order.
    [[nodiscard]] static std::vector<std::string> sceneRows(const engine::SceneManager& scenes);
    // The music a resumed scene plays, as the scene itself would store it: a puzzle the puzzle
    // music (the sky altar's spinners excepted, which keep the sky's), otherwise the music of its
    // region ("seaside" for the seaside, the ship and the cavern; "castle"; "sky"; "main" for the
    // rest). A screen that records itself is a letter of the story.
    [[nodiscard]] static std::string musicTypeOf(std::string_view scene);

    [[nodiscard]] List currentList() const { return current_; }

private:
    void onCreate(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;

    std::shared_ptr<engine::TableView> makeTable(double left);
    void buildBar();
    void renderMainRow(const engine::TableRow& row);
    void renderItemRow(const engine::TableRow& row);
    void renderStepRow(const engine::TableRow& row);
    void renderSceneRow(const engine::TableRow& row);
    std::shared_ptr<engine::Switch> rowSwitch(const engine::TableRow& row, bool on, const std::string& name);
    void rowName(const engine::TableRow& row, const std::string& name, double x);
    [[nodiscard]] double rowShift() const { return game.device.isWide ? 50 : 0; }

    void open(List list);
    void backToMain();
    void pressBack();

    void switchItem(std::size_t index, bool on);
    void switchStep(std::size_t index, bool on);
    void chooseScene(std::size_t index, bool on);

    std::vector<std::string> steps_;
    std::vector<std::string> scenes_;
    // Whether each item of the list is in the satchel: read from the satchel on every visit, then
    // following the switches.
    std::vector<bool> itemMarks_;

    std::array<std::shared_ptr<engine::TableView>, 4> tables_{};
    std::map<std::size_t, std::weak_ptr<engine::Switch>> sceneSwitches_;
    std::shared_ptr<engine::Text> title_;
    std::shared_ptr<engine::Button> back_;
    List current_ = List::Main;
};

}  // namespace velmorra::game
