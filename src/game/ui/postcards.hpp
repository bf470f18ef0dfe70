#pragma once
// My postcards: every stored card, newest first, in a list that scrolls by touch and by the mouse
// wheel, each with a share button and a delete button. The rows are laid out from the cards'
// headers alone; a card's picture is decoded only when its row comes near the screen, so a long
// list opens as fast as a short one. Closing returns to the scene named by `currentScene`.
// On desktop builds the rows have no share button, and a button shows the cards' folder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/controls.hpp"
#include "game/kit/scene.hpp"

namespace velmorra::game {

// ui.postcards
class PostcardList final : public GameScene {
public:
    explicit PostcardList(Game& game);

    static constexpr double kTopMargin = 40;
    static constexpr double kBottomMargin = 20;
    static constexpr double kRowGap = 20;
    static constexpr engine::Millis kRowFade = 100;
    static constexpr engine::Millis kRowMove = 150;
    // What one notch of the wheel counts for; the list moves twice that.
    static constexpr double kWheelAmount = 20;
    // Rows this far above or below the screen have their pictures made ready too.
    static constexpr double kRevealAhead = 400;
    static constexpr engine::Millis kRevealStep = 16;

    struct Row {
        std::string filename;
        double top = 0;
        double height = 0;
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::RectShape> frame;
        std::shared_ptr<engine::Image> picture;   // made when the row comes into view
        std::shared_ptr<engine::Image> share;
        std::shared_ptr<engine::Image> trash;
        bool deleted = false;
    };

    // What the tests look at.
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
    [[nodiscard]] engine::ScrollView& scrollView() const { return *scroll_; }
    [[nodiscard]] const engine::Text& emptyText() const { return *empty_; }
    [[nodiscard]] const engine::Image& backButton() const { return *back_; }
    [[nodiscard]] const engine::Image* folderButton() const { return folder_.get(); }
    [[nodiscard]] double contentHeight() const { return contentHeight_; }

private:
    void onCreate(const engine::Params&) override;
    void onShowWill(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void onHideWill() override;

    void buildList();
    void addRow(const std::string& filename, engine::Size pixels);
    // A tap of a button in the list: pressed and let go on it, without having scrolled the list.
    void onRowTap(const std::shared_ptr<engine::Image>& button, std::function<void()> fn);
    void revealRows();
    Row* nextToReveal();
    void tapDeletePostcard(std::size_t row);
    void deleteRow(std::size_t row);
    void mark(Row& row, bool red);
    void wheel(const engine::WheelEvent& e);
    void leave();
    // The back button, with the folder button under it on desktop builds.
    void placeBack(bool wide);
    [[nodiscard]] double rowButtonX() const;
    void placeRowButtons();

    std::shared_ptr<engine::Text> empty_;
    std::shared_ptr<engine::ScrollView> scroll_;
    std::shared_ptr<engine::Image> back_;
    std::shared_ptr<engine::Image> folder_;
    std::vector<Row> rows_;
    double cursor_ = 0;
    double contentHeight_ = 0;
    struct Press {
        int touch = 0;
        engine::Vec2 at{};
        const engine::Node* button = nullptr;
    };
    std::optional<Press> pressed_;
    bool leaving_ = false;
    std::optional<engine::TimerId> revealing_;
    // Set false when the visit ends: an alert answered later finds the screen gone.
    std::shared_ptr<bool> here_ = std::make_shared<bool>(false);
};

}  // namespace velmorra::game
