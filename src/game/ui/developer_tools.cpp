/*
 * Shows four tables that slide sideways under one bar: a main list, and the lists of items, flags
 * and scenes it opens, whose switches change the game's own data. onCreate gathers the names
 * first, then makes the tables and gives them callbacks that find a name by its row index, so
 * those lists must keep their order while the screen is in use. current_ says which table is on
 * show and decides what a tap or a way back does. A flipped switch takes effect at once, with no
 * step to confirm it.
 */
#include "game/ui/developer_tools.hpp"

#include <algorithm>

#include "game/tables/all_items.hpp"
#include "game/tables/names.hpp"

namespace velmorra::game {

using Align = engine::TextStyle::Align;

namespace {
// The row order is tied to the values of List: row 0 opens the list with value 1, and open takes
// its title from the entry one below that value.
constexpr std::array<const char*, 3> kMainRows{"Items", "Steps", "Scenes"};
constexpr std::string_view kScenePrefix = "scenes.";
const std::string kTitle = "Developer Tools";
constexpr double kLabelSize = 14;
const engine::Color kLabelColour{0, 0, 0, 0.6};

std::size_t indexOf(DeveloperTools::List list) { return static_cast<std::size_t>(list); }

bool startsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return name.starts_with(p); });
}
}  // namespace

// --- The lists

std::vector<std::string> DeveloperTools::stepRows() {
    std::vector<std::string> rows;
    for (auto name : Steps::flagNames()) rows.emplace_back(name);
    // The names arrive in declared order and are sorted for reading, so a row index is good for
    // this list only and not for Steps::flagNames.
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<std::string> DeveloperTools::sceneRows(const engine::SceneManager& scenes) {
    std::vector<std::string> rows;
    for (auto name : kSceneNames) {
        // Leaves out names without the prefix, such as the ui screens, and scenes the manager does
        // not have, so that a row cannot choose a scene that is not there to resume.
        if (!name.starts_with(kScenePrefix) || !scenes.has(std::string{name})) continue;
        rows.emplace_back(name.substr(kScenePrefix.size()));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The first test that fits wins, so the order carries meaning.
// "scenes.sky_2_altar_spinner_1_puzzle" gives sky because the spinners are tested before the
// puzzle ending, while "scenes.castle_tower_1_chest_puzzle" gives puzzle because that ending is
// tested before the castle prefix. A name that fits no test gets main.
std::string DeveloperTools::musicTypeOf(std::string_view scene) {
    if (scene.starts_with("ui.")) return "story";
    // Shortens the local view only; the caller's text is untouched. The tests below expect names
    // without the prefix.
    if (scene.starts_with(kScenePrefix)) scene.remove_prefix(kScenePrefix.size());
    if (scene.starts_with("sky_2_altar_spinner_")) return "sky";
    if (scene.ends_with("_puzzle")) return "puzzle";
    if (startsWithAny(scene, {"seaside_", "ship_", "cavern_"})) return "seaside";
    if (scene.starts_with("castle_")) return "castle";
    if (scene.starts_with("sky_")) return "sky";
    return "main";
}

// --- The screen

DeveloperTools::DeveloperTools(Game& g) : GameScene{g, {.storesCurrentScene = false, .showsHud = false}} {}

void DeveloperTools::onCreate(const engine::Params&) {
    // The row callbacks index into these lists, so they are filled before any rows are inserted.
    steps_ = stepRows();
    scenes_ = sceneRows(game.engine.scenes);
    itemMarks_.clear();
    // One mark for each entry of kAllItems, in the same order, so a row index serves both.
    for (auto item : kAllItems) itemMarks_.push_back(game.state.items.contains(item));

    auto white = display.rect(view(), engine::Stage::centerX(), engine::Stage::centerY(), stage.screenWidth(),
                              stage.screenHeight());
    white->fill = engine::Paint::solid({1, 1, 1});

    tables_[indexOf(List::Main)] = makeTable(stage.screenLeft());
    // The other lists wait just beyond the right edge, where open fetches them from.
    for (List list : {List::Items, List::Steps, List::Scenes}) tables_[indexOf(list)] = makeTable(stage.screenRight());

    auto& main = *tables_[indexOf(List::Main)];
    main.onRowRender = [this](const engine::TableRow& row) { renderMainRow(row); };
    main.onRowTouch = [this](const engine::RowTouch& touch) {
        // Acts on the lifted finger only, and not while another list is on show, since the main
        // table can still be sliding out.
        if (touch.phase != engine::TouchEvent::Phase::Ended || current_ != List::Main) return;
        open(static_cast<List>(touch.index + 1));
    };
    main.insertRows(kMainRows.size(), {.height = kRowHeight});

    auto& items = *tables_[indexOf(List::Items)];
    items.onRowRender = [this](const engine::TableRow& row) { renderItemRow(row); };
    items.insertRows(kAllItems.size(), {.height = kRowHeight});

    // Within this method, steps names the table and hides the flags that renderStepRow reads under
    // the same name.
    auto& steps = *tables_[indexOf(List::Steps)];
    steps.onRowRender = [this](const engine::TableRow& row) { renderStepRow(row); };
    steps.insertRows(steps_.size(), {.height = kRowHeight});

    auto& scenes = *tables_[indexOf(List::Scenes)];
    scenes.onRowRender = [this](const engine::TableRow& row) { renderSceneRow(row); };
    scenes.insertRows(scenes_.size(), {.height = kRowHeight});

    buildBar();
}

std::shared_ptr<engine::TableView> DeveloperTools::makeTable(double left) {
    auto table = engine::TableView::create(
        game.engine, {.view = {.left = left,
                               .top = stage.screenTop() + kBarHeight,
                               .width = stage.screenWidth(),
                               .height = stage.screenHeight() - kBarHeight},
                      .rowColor = {1, 1, 1},
                      .rowOverColor = engine::Color::grey(0.85),
                      .lineColor = engine::Color::grey(0.85)});
    view().insert(table->view());
    return table;
}

void DeveloperTools::buildBar() {
    const double top = stage.screenTop();
    auto bar = display.rect(view(), engine::Stage::centerX(), top + kBarHeight / 2, stage.screenWidth(), kBarHeight);
    bar->fill = engine::Paint::gradient(engine::Color::rgb255(200, 210, 222), engine::Color::rgb255(150, 150, 150));
    title_ = display.text(view(), kTitle, engine::Stage::centerX(), top + kBarHeight / 2,
                          {.size = 20, .align = Align::Centre});
    title_->fill = engine::Paint::solid(engine::Color::grey(0.1));
    back_ = engine::Button::create(game.engine, {.x = 70,
                                                 .y = top + kBarHeight / 2,
                                                 .width = 128,
                                                 .height = kBarHeight,
                                                 .fill = engine::Paint::none(),
                                                 .overFill = engine::Paint::solid({1, 1, 1, 0.25}),
                                                 .label = "« Back",
                                                 .labelStyle = {.size = 18, .align = Align::Centre},
                                                 .labelColor = {1, 1, 1},
                                                 .name = "back"});
    back_->onRelease = [this] { pressBack(); };
    view().insert(back_->view());
}

void DeveloperTools::onShowDid(const engine::Params&) {
    onKey([this](const engine::KeyEvent& key) {
        // Returning false leaves the key unhandled here. Only the press counts, so its release
        // does not step back a second time.
        if (key.phase != engine::KeyEvent::Phase::Down || (key.name != "back" && key.name != "escape")) return false;
        if (current_ == List::Main) {
            core.playSoundFX("menuButtonClick", 0, 1);
            core.fadeToScene("ui.settings");
        } else {
            backToMain();
        }
        return true;
    });
}

// --- Rows

void DeveloperTools::rowName(const engine::TableRow& row, const std::string& name, double x) {
    auto text = display.text(row.view, name, x + rowShift(), row.height / 2, {.size = kLabelSize, .align = Align::Left});
    text->anchorX = 0;
    text->fill = engine::Paint::solid(kLabelColour);
}

std::shared_ptr<engine::Switch> DeveloperTools::rowSwitch(const engine::TableRow& row, bool on, const std::string& name) {
    auto sw = engine::Switch::create(game.engine, {.x = 50 + rowShift(), .y = row.height / 2, .on = on, .name = name});
    row.view.insert(sw->view());
    // The pointer made here is local, and sceneSwitches_ keeps only weak ones, so the row is given
    // the switch to hold.
    row.hold(sw);
    return sw;
}

void DeveloperTools::renderMainRow(const engine::TableRow& row) { rowName(row, kMainRows[row.index], 10); }

void DeveloperTools::renderItemRow(const engine::TableRow& row) {
    const std::size_t i = row.index;
    const std::string name{kAllItems[i]};
    // Drawn from the mark, which switchItem updates together with the item, so a row scrolled away
    // and back shows the last choice.
    auto sw = rowSwitch(row, itemMarks_[i], "item " + name);
    // Captures the index by value, because the row is only a reference passed in for this call.
    sw->onChange = [this, i](bool on) { switchItem(i, on); };
    rowName(row, name, 100);
}

void DeveloperTools::renderStepRow(const engine::TableRow& row) {
    const std::size_t i = row.index;
    // Drawn again whenever it scrolls back into view, so it always shows the flag as it is.
    auto sw = rowSwitch(row, steps.get(steps_[i]), "step " + steps_[i]);
    sw->onChange = [this, i](bool on) { switchStep(i, on); };
    rowName(row, steps_[i], 100);
}

void DeveloperTools::renderSceneRow(const engine::TableRow& row) {
    const std::size_t i = row.index;
    const std::string full = std::string{kScenePrefix} + scenes_[i];
    auto sw = rowSwitch(row, settings.currentScene == full, "scene " + scenes_[i]);
    // One scene at a time: a press clears every switch drawn, and the release sets its own.
    sw->onPress = [this] {
        for (auto& [index, drawn] : sceneSwitches_)
            if (auto s = drawn.lock()) s->setState(false);
    };
    sw->onChange = [this, i](bool on) { chooseScene(i, on); };
    sceneSwitches_[i] = sw;
    rowName(row, scenes_[i], 100);
}

// --- What the switches do

void DeveloperTools::switchItem(std::size_t index, bool on) {
    core.playSoundFX("menuButtonClick", 0, 1);
    const std::string name{kAllItems[index]};
    if (on) {
        auto& items = game.state.items;
        // An item already held is not added again; only its mark is set.
        if (!items.contains(name)) {
            items.add(name);
            // Saved at once: an item given here is still there after the next start.
            game.state.saveItems();
            inventory.loadItems();
        }
        itemMarks_[index] = true;
    } else {
        inventory.removeItemFromInventory(name);
        itemMarks_[index] = false;
    }
}

void DeveloperTools::switchStep(std::size_t index, bool on) {
    // The name came from Steps::flagNames, so set always finds it and its result can be ignored.
    core.playSoundFX("menuButtonClick", 0, 1);
    // Turned off, the flag stays in the table as false.
    steps.set(steps_[index], on);
    game.saveSteps();
}

void DeveloperTools::chooseScene(std::size_t index, bool on) {
    core.playSoundFX("menuButtonClick", 0, 1);
    // Switching a scene off saves nothing: the scene chosen last stays the one to resume.
    if (!on) return;
    const std::string full = std::string{kScenePrefix} + scenes_[index];
    // Row "castle_gate" stores "scenes.castle_gate" with music type "castle"; both are set before
    // the one save, so they stay a pair.
    settings.currentScene = full;
    // Continue starts the music of the scene it resumes.
    settings.currentSceneMusicType = musicTypeOf(full);
    game.saveSettings();
}

// --- Moving between the lists

void DeveloperTools::open(List list) {
    if (list == List::Main || current_ != List::Main) return;
    core.playSoundFX("menuButtonClick", 0, 1);
    title_->setText(kMainRows[indexOf(list) - 1]);
    // Set before the slide begins, so a second tap during it is turned away by the test at the
    // top.
    current_ = list;
    const engine::TweenOptions slide{.time = kSlide, .easing = engine::Easing::OutQuint};
    auto& main = tables_[indexOf(List::Main)];
    auto& chosen = tables_[indexOf(list)];
    // Stops slides still running from a quick return, which would otherwise pull the same tables
    // the other way.
    game.engine.tweens.cancelNode(main->group());
    game.engine.tweens.cancelNode(chosen->group());
    tween(main->view(), {.x = stage.screenLeft() - stage.screenWidth()}, slide);
    // Drawn afresh as it comes in, so that every row shows the table as it is now.
    chosen->reloadData();
    // A cancelled slide may have left the table halfway, so it is put back at the right edge
    // first.
    chosen->view()->x = stage.screenRight();
    tween(chosen->view(), {.x = stage.screenLeft()}, slide);
}

void DeveloperTools::backToMain() {
    if (current_ == List::Main) return;
    title_->setText(kTitle);
    const engine::TweenOptions slide{.time = kSlide, .easing = engine::Easing::OutQuint};
    auto& main = tables_[indexOf(List::Main)];
    // Must be looked up before current_ changes, or it would be the main table and the open list
    // would stay where it is.
    auto& shown = tables_[indexOf(current_)];
    current_ = List::Main;
    game.engine.tweens.cancelNode(main->group());
    game.engine.tweens.cancelNode(shown->group());
    tween(main->view(), {.x = stage.screenLeft()}, slide);
    tween(shown->view(), {.x = stage.screenRight()}, slide);
}

void DeveloperTools::pressBack() {
    core.playSoundFX("menuButtonClick", 0, 1);
    // One button serves both levels: on the main list it leaves the screen, on another list it
    // only slides back.
    if (current_ == List::Main) {
        core.fadeToScene("ui.settings_more_settings");
        return;
    }
    backToMain();
}

}  // namespace velmorra::game
