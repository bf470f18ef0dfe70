// Postcards: the editor over the scene played (greetings, sharing, its locks, the loading overlay,
// files that cannot be written, desktop builds), the store of names, the list with its lazily
// decoded pictures, deleting and closing up, and the introduction overlay after 20 scene changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "game/overlays/postcards_introduction.hpp"
#include "game/ui/postcards.hpp"
#include "harness.hpp"

namespace velmorra::game {
namespace {

using engine::BaseDir;
using engine::Millis;
using testing::Harness;
using testing::HarnessOptions;

constexpr const char* kGate = "scenes.ruins_gate";
constexpr const char* kTemple = "scenes.ruins_temple";

// The first bytes of a PNG of that size: enough for the list, which reads only the header.
std::string pngOf(std::uint32_t w, std::uint32_t h) {
    std::string s{"\x89PNG\r\n\x1a\n", 8};
    s += std::string{"\0\0\0\x0dIHDR", 8};
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    return s + "rest of the picture";
}

// Takes pictures of what it is shown and writes cards through the files, so that a disk that
// fails its writes fails the card too.
class CardRenderer final : public engine::Renderer {
public:
    explicit CardRenderer(engine::Files& files) : files_{files} {}
    std::optional<std::string> capture(const engine::Node& node) override {
        if (node.kind() == engine::NodeKind::Group) clipSeen = static_cast<const engine::Group&>(node).clip;
        return "capture:" + std::to_string(++captures);
    }
    bool saveAsPng(const engine::Node& node, const std::string& path, BaseDir base) override {
        saved.push_back(&node);
        return files_.write(path, pngOf(760, 570), base);
    }
    void release(const std::string& path) override { released.push_back(path); }
    int captures = 0;
    std::optional<engine::Box> clipSeen;
    std::vector<const engine::Node*> saved;
    std::vector<std::string> released;

private:
    engine::Files& files_;
};

// The text made from that language key, anywhere under the node.
const engine::Text* textOf(const engine::Node& node, std::string_view key) {
    if (node.kind() == engine::NodeKind::Text) {
        const auto& text = static_cast<const engine::Text&>(node);
        return text.key == key ? &text : nullptr;
    }
    if (node.kind() != engine::NodeKind::Group) return nullptr;
    for (const auto& child : static_cast<const engine::Group&>(node).children())
        if (const engine::Text* found = textOf(*child, key)) return found;
    return nullptr;
}

std::string nameAt(double wallSeconds) {
    auto t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return Postcard::fileNameFor(local);
}

TEST(PostcardNames, DateAndTimeWithoutLeadingZeros) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* name;
    };
    for (const Case& c : std::initializer_list<Case>{{2026, 3, 7, 9, 5, 3, "postcard_2026-3-7_9.5.3.png"},
                                                     {2025, 12, 31, 23, 59, 59, "postcard_2025-12-31_23.59.59.png"},
                                                     {2024, 1, 1, 0, 0, 0, "postcard_2024-1-1_0.0.0.png"}}) {
        std::tm t{};
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        EXPECT_EQ(Postcard::fileNameFor(t), c.name);
    }
}

TEST(PostcardNames, OnlyPlainPngNamesOfTheDocumentsFolder) {
    for (const char* good : {"postcard_2026-3-7_9.5.3.png", "postcard_2026-3-7_9.5.3_2.png", "my card.png"})
        EXPECT_TRUE(Postcard::isPostcardName(good)) << good;
    for (const char* bad : {"", ".png", "../table_settings.png", "..", "cards/postcard.png", "a\\b.png",
                            "table_settings.json", "postcard.jpg", "/etc/passwd.png", "x..png"})
        EXPECT_FALSE(Postcard::isPostcardName(bad)) << bad;
}

TEST(PostcardNames, SizeFromThePngHeaderAlone) {
    EXPECT_EQ(Postcard::pngSize(pngOf(760, 570)), (engine::Size{760, 570}));
    for (const std::string& bad : {std::string{"GIF89a not a png at all, long enough"}, pngOf(760, 570).substr(0, 20),
                                   pngOf(0, 570), std::string{"{\"postcards\": []} and more text"}})
        EXPECT_FALSE(Postcard::pngSize(bad).has_value());
}

class PostcardTest : public ::testing::Test {
protected:
    explicit PostcardTest(HarnessOptions options = {.frame = 1}) : h{std::move(options)} {
        h.addPlace(kGate);
        h.addPlace(kTemple);
        h.images().sizes["capture:1"] = {1024, 768};
        h.images().sizes["capture:2"] = {1024, 768};
        useRenderer();
        h.goTo(kGate);
        h.step(1000);
    }
    void useRenderer() {
        renderer = std::make_unique<CardRenderer>(h.files);
        h.engine().ports.renderer = renderer.get();
    }
    Postcard& postcard() { return h.game().postcard; }
    // The create-postcard button of the heads-up display's dialog, with the scene played.
    void openEditor() {
        h.game().hud.links.newPostcard(&h.engine().scenes.current()->view());
        h.step(Postcard::kShrink + 1);
    }
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        auto c = node->stageBounds().centre();
        h.tap(c.x, c.y);
    }
    // A row's delete, answered in the game's alert it asks with: 1 deletes, 2 cancels, 0 leaves
    // the alert waiting.
    void deleteRow(PostcardList& list, std::size_t row, int answer = 1) {
        tapNode(list.rows()[row].trash.get());
        ASSERT_EQ(h.game().alerts.title(), h.game().texts.getLangText("postcardConfirmDeleteHeader"));
        EXPECT_TRUE(h.system().alerts.empty()) << "drawn by the game, not the system";
        if (answer > 0) {
            ASSERT_TRUE(h.game().alerts.press(answer));
        }
    }
    std::vector<std::string> postcards() { return h.game().state.postcards.names; }
    std::string savedList() {
        auto bytes = h.files.read("table_postcards.json", BaseDir::Documents);
        return bytes ? *bytes : "(none)";
    }
    void storePostcards(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            h.files.put(n, pngOf(760, 570));
            h.game().state.postcards.names.emplace_back(n);
        }
        h.game().state.savePostcards();
        h.game().commit();
    }

    Harness h;
    std::unique_ptr<CardRenderer> renderer;
};

TEST_F(PostcardTest, EditorOpensOverTheSceneAndCyclesSixGreetings) {
    h.core().takeSoundsPlayed();
    h.game().hud.links.newPostcard(&h.engine().scenes.current()->view());
    EXPECT_TRUE(postcard().editorOpen());
    EXPECT_FALSE(h.game().hud.visible());
    EXPECT_TRUE(h.played("bling1"));
    // The picture is of the screen only (clouds drifting beyond it are left out), and the view
    // is not left cut.
    ASSERT_TRUE(renderer->clipSeen.has_value());
    const engine::Box cut = *renderer->clipSeen;
    EXPECT_EQ((std::vector<double>{cut.left, cut.top, cut.width, cut.height}), (std::vector<double>{0, 0, 1024, 768}));
    EXPECT_FALSE(h.engine().scenes.current()->view().clip.has_value());
    // During the shrink there is no greeting yet: a tap changes nothing.
    tapNode(postcard().card());
    h.step(Postcard::kShrink + 1);
    EXPECT_DOUBLE_EQ(postcard().card()->xScale, Postcard::kCardWidth / 1024);
    EXPECT_EQ(postcard().greetingNumber(), 1);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        tapNode(postcard().card());
        seen.push_back(postcard().greetingNumber());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 1}));

    // A new editor starts at greeting 1, the previous card gone before its picture is taken.
    tapNode(postcard().card());
    engine::Group* previous = postcard().cardGroup();
    openEditor();
    EXPECT_NE(postcard().cardGroup(), previous);
    EXPECT_EQ(postcard().greetingNumber(), 1);

    h.core().takeSoundsPlayed();
    tapNode(postcard().backButton());
    EXPECT_TRUE(h.played("menuButtonClick"));
    EXPECT_TRUE(h.game().hud.visible());
    h.step(Postcard::kFade + 1);
    EXPECT_FALSE(postcard().editorOpen());
    EXPECT_FALSE(renderer->released.empty());
}

// The editor answers no key, and no key may pass it: a close-up's back key would leave for its
// parent under the open editor, whose card and display then belong to a place left behind.
TEST_F(PostcardTest, KeysDoNotReachTheSceneBehindTheOpenEditor) {
    h.goTo("scenes.ruins_path_column");
    h.step(1000);
    openEditor();
    for (const char* key : {"back", "escape"}) {
        h.key(key);
        h.step(1000);
        EXPECT_EQ(h.scene(), "scenes.ruins_path_column") << key;
        EXPECT_TRUE(postcard().editorOpen()) << key;
    }
    // Closed, the keys are the scene's again.
    tapNode(postcard().backButton());
    h.step(Postcard::kFade + 1);
    h.key("back");
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.ruins_path");
}

TEST_F(PostcardTest, ShareWritesTheCardListsItAndOpensTheSheetLater) {
    h.system().shareSheet = true;
    openEditor();
    const std::string name = nameAt(h.engine().ports.clock.wallSeconds());
    tapNode(postcard().shareButton());
    // Store build 2 waits for the sheet behind the loading overlay.
    EXPECT_DOUBLE_EQ(postcard().loadingIndicator()->alpha, 1);
    EXPECT_EQ(postcards(), (std::vector<std::string>{name}));
    EXPECT_TRUE(h.files.has(name));
    ASSERT_EQ(renderer->saved.size(), 1U);
    EXPECT_EQ(renderer->saved[0], postcard().cardGroup());
    EXPECT_EQ(savedList(), "[\"" + name + "\"]");
    EXPECT_TRUE(h.system().shared.empty());
    h.step(Postcard::kShareSheetDelay);
    EXPECT_EQ(h.system().shared, (std::vector<std::string>{"doc:" + name}));

    // Within the lock nothing more, also from a new editor.
    tapNode(postcard().shareButton());
    openEditor();
    tapNode(postcard().shareButton());
    EXPECT_EQ(postcards().size(), 1U);

    // Coming back from the sheet closes the editor on this build.
    h.event("resume");
    EXPECT_FALSE(postcard().editorOpen());
    EXPECT_TRUE(h.game().hud.visible());
}

// On the store build whose editor stays open after the share sheet, and waits behind no overlay,
// the same card shared again once the lock is open is a postcard of its own.
class AppleStorePostcardTest : public PostcardTest {
protected:
    AppleStorePostcardTest() : PostcardTest{{.config = {.publishForAppStore = 1}, .frame = 1}} {}
};

TEST_F(AppleStorePostcardTest, EachShareOfOneCardMakesItsOwnFileAndEntry) {
    h.system().shareSheet = true;
    openEditor();
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        names.push_back(nameAt(h.engine().ports.clock.wallSeconds()));
        tapNode(postcard().shareButton());
        h.step(Postcard::kShareLock + 1);
    }
    ASSERT_NE(names[0], names[1]);
    EXPECT_TRUE(postcard().editorOpen());
    EXPECT_EQ(postcards(), names);
    for (const auto& name : names) EXPECT_TRUE(h.files.has(name)) << name;
    EXPECT_EQ(h.system().shared, (std::vector<std::string>{"doc:" + names[0], "doc:" + names[1]}));
    EXPECT_EQ(savedList(), "[\"" + names[0] + "\",\"" + names[1] + "\"]");
}

TEST_F(PostcardTest, ASecondCardOfTheSameNameGetsASuffixAndKeepsTheFirst) {
    h.system().shareSheet = true;
    openEditor();
    h.step(Postcard::kShareLock);
    const std::string name = nameAt(h.engine().ports.clock.wallSeconds());
    h.files.put(name, "an older card");
    tapNode(postcard().shareButton());
    const std::string suffixed = name.substr(0, name.size() - 4) + "_2.png";
    EXPECT_EQ(postcards(), (std::vector<std::string>{suffixed}));
    EXPECT_EQ(h.files.read(name, BaseDir::Documents), "an older card");
    EXPECT_TRUE(h.files.has(suffixed));
}

TEST_F(PostcardTest, NoSheetOrNoRoomShowsTheAlertAndListsNothing) {
    struct Case {
        const char* what;
        bool sheet;
        bool diskFull;
    };
    for (const Case& c : {Case{"no share sheet", false, false}, Case{"disk full", true, true}}) {
        SCOPED_TRACE(c.what);
        h.step(Postcard::kShareLock);
        h.system().shareSheet = c.sheet;
        h.files.failAllWrites = c.diskFull;
        openEditor();
        const int writes = h.writesOf("table_postcards.json");
        tapNode(postcard().shareButton());
        h.step(Postcard::kShareSheetDelay + 1);
        ASSERT_EQ(h.game().alerts.title(), "Unable to share");
        ASSERT_TRUE(h.game().alerts.press(1));
        EXPECT_TRUE(postcards().empty());
        EXPECT_EQ(h.writesOf("table_postcards.json"), writes);
        EXPECT_TRUE(h.system().shared.empty());
        // The overlay goes with the alert; the editor stays open.
        EXPECT_DOUBLE_EQ(postcard().loadingIndicator()->alpha, 0);
        EXPECT_TRUE(postcard().editorOpen());
        h.files.failAllWrites = false;
    }
}

TEST(PostcardBuilds, LoadingOverlayAndResumeFollowTheStore) {
    struct Case {
        int store;
        bool loading;          // the overlay waits for the sheet
        bool closesOnResume;   // coming back from the sheet closes the editor
    };
    for (const Case& c : {Case{1, false, false}, Case{2, true, true}, Case{3, true, true}, Case{4, false, true}}) {
        SCOPED_TRACE(c.store);
        Harness h{{.config = {.publishForAppStore = c.store}, .frame = 1}};
        h.addPlace(kGate);
        CardRenderer renderer{h.files};
        h.engine().ports.renderer = &renderer;
        h.system().shareSheet = true;
        h.goTo(kGate);
        h.step(1000);
        auto& postcard = h.game().postcard;
        postcard.newPostcard(&h.engine().scenes.current()->view());
        h.step(Postcard::kShrink + 1);
        auto c0 = postcard.shareButton()->stageBounds().centre();
        h.tap(c0.x, c0.y);
        EXPECT_DOUBLE_EQ(postcard.loadingIndicator()->alpha, c.loading ? 1 : 0);
        h.step(Postcard::kShareSheetDelay);
        EXPECT_EQ(h.system().shared.size(), 1U);
        h.event("suspend");
        EXPECT_TRUE(postcard.editorOpen());
        h.event("resume");
        EXPECT_EQ(postcard.editorOpen(), !c.closesOnResume);
    }
}

TEST_F(PostcardTest, IntroductionLeavesAHiddenHudHidden) {
    h.settings().overlayPostcardSceneCount = 20;
    h.settings().currentScene = kGate;
    h.game().hud.hide();
    h.core().fadeToScene(kTemple);
    h.step(600);
    // The place shows the display on arrival; hidden again before the overlay opens, it stays so.
    h.game().hud.hide();
    h.step(1400);
    ASSERT_EQ(h.overlay(), "overlays.postcards_introduction");
    EXPECT_FALSE(h.settings().overlayWasHUDOpen);
    auto* intro = dynamic_cast<PostcardsIntroduction*>(h.engine().scenes.overlay());
    ASSERT_NE(intro, nullptr);
    auto c = intro->okButton().view()->stageBounds().centre();
    h.tap(c.x, c.y);
    h.step(500);
    EXPECT_EQ(h.overlay(), "");
    EXPECT_FALSE(h.game().hud.visible());
    // Closed for good: the next counted change opens nothing.
    h.core().fadeToScene(kGate);
    h.step(2000);
    EXPECT_EQ(h.overlay(), "");
}

class DesktopPostcardTest : public PostcardTest {
protected:
    DesktopPostcardTest() : PostcardTest{{.config = {.publishForAppStore = 6, .publishOnDesktop = true}, .frame = 1}} {}
};

TEST_F(DesktopPostcardTest, NoShareButtonButTheCardIsKeptInTheDocuments) {
    openEditor();
    ASSERT_NE(postcard().shareButton(), nullptr);
    EXPECT_FALSE(postcard().shareButton()->isVisible);
    EXPECT_FALSE(postcard().shareButton()->hasTouchListeners());
    // The share label stays, over the button that keeps the card.
    h.step(Postcard::kFade);
    const engine::Text* label = textOf(h.engine().stage.root(), "postcardShareWithFriends");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible);
    EXPECT_DOUBLE_EQ(label->alpha, 1);
    ASSERT_NE(postcard().saveButton(), nullptr);
    EXPECT_DOUBLE_EQ(postcard().saveButton()->x, label->x);
    const std::string name = nameAt(h.engine().ports.clock.wallSeconds());
    tapNode(postcard().saveButton());
    EXPECT_EQ(postcards(), (std::vector<std::string>{name}));
    EXPECT_TRUE(h.files.has(name));
    EXPECT_FALSE(h.game().alerts.isOpen());
    h.step(Postcard::kFade + 1);
    EXPECT_FALSE(postcard().editorOpen());
    // No resume closes a desktop editor.
    openEditor();
    h.event("resume");
    EXPECT_TRUE(postcard().editorOpen());
}

TEST_F(PostcardTest, DeletingSavesTheListOnlyWhenItHeldNames) {
    // An empty list: the file is still removed, the list file left alone.
    h.files.put("postcard_old.png", pngOf(10, 10));
    const int before = h.writesOf("table_postcards.json");
    postcard().deletePostcard("postcard_old.png");
    h.game().commit();
    EXPECT_FALSE(h.files.has("postcard_old.png"));
    EXPECT_EQ(h.writesOf("table_postcards.json"), before);

    storePostcards({"a.png", "b.png"});
    postcard().deletePostcard("not_listed.png");
    h.game().commit();
    EXPECT_EQ(savedList(), "[\"a.png\",\"b.png\"]");
    // A name leading out of the documents removes nothing there.
    h.files.put("table_settings.json", "{}");
    postcard().deletePostcard("../table_settings.json");
    postcard().deletePostcard("table_settings.json");
    EXPECT_TRUE(h.files.has("table_settings.json"));
    postcard().deletePostcard("a.png");
    postcard().deletePostcard("b.png");
    h.game().commit();
    EXPECT_EQ(savedList(), "[]");
}

TEST_F(PostcardTest, TooltipOpensTheSatchelAndHidesWithIt) {
    postcard().hidePostcardEvent();  // nothing made yet: nothing happens
    EXPECT_EQ(postcard().tooltip(), nullptr);
    auto& parent = h.engine().scenes.current()->view();
    postcard().newPostcardEvent(parent);
    ASSERT_NE(postcard().tooltip(), nullptr);
    h.step(1300);
    EXPECT_TRUE(h.game().inventory.itemsHolderOpen());
    EXPECT_DOUBLE_EQ(postcard().tooltip()->alpha, 1);
    EXPECT_DOUBLE_EQ(postcard().tooltip()->y, 30);
    h.game().inventory.hideItemsHolder();
    EXPECT_DOUBLE_EQ(postcard().tooltip()->alpha, 0);

    // Closed while it still fades in and moves: it stays hidden, where it was.
    postcard().newPostcardEvent(parent);
    h.step(Postcard::kFade / 2);
    engine::Group* tip = postcard().tooltip();
    h.game().inventory.hideItemsHolder();
    const double y = tip->y;
    h.step(1300);
    EXPECT_DOUBLE_EQ(tip->alpha, 0);
    EXPECT_DOUBLE_EQ(tip->y, y);
}

// Wherever its parent hangs, the tooltip stands at the same place on the screen, above the bar.
TEST_F(PostcardTest, TooltipKeepsItsScreenPlaceInAMovedParent) {
    struct Case {
        double parentY, startY, endY;
    };
    for (const Case& c : {Case{0, 0, 30}, Case{120, -120, -90}, Case{-40, 0, 30}}) {
        SCOPED_TRACE(c.parentY);
        auto parent = h.engine().display.group(h.engine().stage.root());
        parent->y = c.parentY;
        postcard().newPostcardEvent(*parent);
        engine::Group* tip = postcard().tooltip();
        ASSERT_NE(tip, nullptr);
        EXPECT_DOUBLE_EQ(tip->y, c.startY);
        EXPECT_DOUBLE_EQ(tip->alpha, 0);
        h.step(Postcard::kFade + 1000 + 1);
        EXPECT_DOUBLE_EQ(tip->y, c.endY);
        EXPECT_DOUBLE_EQ(tip->alpha, 1);
        const auto bubble = tip->children().front()->stageBounds();
        const double onScreen = c.parentY > 0 ? 30 : c.parentY + 30;
        EXPECT_DOUBLE_EQ(bubble.centre().x, 285);
        EXPECT_DOUBLE_EQ(bubble.centre().y, h.engine().stage.screenBottom() - 213 + onScreen);
        parent->removeSelf();
    }
}

// ---------------------------------------------------------------- the list

class PostcardListTest : public PostcardTest {
protected:
    using PostcardTest::PostcardTest;
    // As the dialog's my-postcards button does: the heads-up display hidden, then the list.
    PostcardList& openList() {
        h.settings().currentScene = kGate;
        h.game().hud.hide();
        h.goTo("ui.postcards");
        auto* list = dynamic_cast<PostcardList*>(h.engine().scenes.current());
        EXPECT_NE(list, nullptr);
        return *list;
    }
    static std::vector<std::string> shownRows(const PostcardList& list) {
        std::vector<std::string> out;
        for (const auto& row : list.rows())
            if (!row.deleted) out.push_back(row.filename);
        return out;
    }
};

TEST_F(PostcardListTest, EmptyListShowsOnlyItsText) {
    auto& list = openList();
    EXPECT_TRUE(list.emptyText().isVisible);
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(list.folderButton(), nullptr);
}

TEST_F(PostcardListTest, NewestFirstAndPicturesOnlyNearTheScreen) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back("postcard_" + std::to_string(i) + ".png");
    for (const auto& n : names) {
        h.files.put(n, pngOf(760, 570));
        h.game().state.postcards.names.push_back(n);
    }
    auto& list = openList();
    ASSERT_EQ(list.rows().size(), 200U);
    EXPECT_FALSE(list.emptyText().isVisible);
    EXPECT_EQ(list.rows().front().filename, "postcard_199.png");
    EXPECT_DOUBLE_EQ(list.rows()[1].top, 590);
    EXPECT_DOUBLE_EQ(list.contentHeight(), 200 * 590);
    // The pictures follow the first frame, one a frame.
    EXPECT_EQ(list.rows().front().picture, nullptr);
    h.step(200);
    auto pictured = [&] {
        return std::count_if(list.rows().begin(), list.rows().end(), [](const auto& r) { return r.picture != nullptr; });
    };
    EXPECT_LE(pictured(), 3);
    EXPECT_GE(pictured(), 2);
    // Nothing was decoded to lay the rows out.
    EXPECT_EQ(std::count(h.images().asked.begin(), h.images().asked.end(), "postcard_0.png"), 0);
    list.scrollView().setScrollPosition({0, 100 * 590});
    h.step(200);
    EXPECT_NE(list.rows()[100].picture, nullptr);
    EXPECT_EQ(list.rows()[50].picture, nullptr);
}

TEST_F(PostcardListTest, DeletingTheMiddleRowClosesUpTheRowsBelow) {
    storePostcards({"oldest.png", "middle.png", "newest.png"});
    auto& list = openList();
    ASSERT_EQ(shownRows(list), (std::vector<std::string>{"newest.png", "middle.png", "oldest.png"}));
    const double rowStep = list.rows()[1].height + PostcardList::kRowGap;

    // The row stays marked while the alert waits; cancel restores the border.
    deleteRow(list, 1, 0);
    EXPECT_DOUBLE_EQ(list.rows()[1].frame->stroke.width, 10);
    ASSERT_TRUE(h.game().alerts.press(2));
    EXPECT_DOUBLE_EQ(list.rows()[1].frame->stroke.width, 2);
    EXPECT_EQ(postcards().size(), 3U);

    const double height = list.contentHeight();
    const double oldestTop = list.rows()[2].group->y;
    deleteRow(list, 1);
    EXPECT_TRUE(h.system().loggedContaining("Want to delete file? middle.png"));
    EXPECT_EQ(postcards(), (std::vector<std::string>{"oldest.png", "newest.png"}));
    EXPECT_FALSE(h.files.has("middle.png"));
    EXPECT_DOUBLE_EQ(list.contentHeight(), height - rowStep);
    h.step(PostcardList::kRowMove);
    EXPECT_DOUBLE_EQ(list.rows()[2].group->y, oldestTop - rowStep);
    EXPECT_DOUBLE_EQ(list.rows()[1].group->alpha, 0);
    EXPECT_DOUBLE_EQ(list.rows()[0].group->y, 0);

    // The deleted row takes no taps; the newest can still go, and the oldest moves up again.
    EXPECT_FALSE(list.rows()[1].trash->hasTouchListeners());
    deleteRow(list, 0);
    h.step(PostcardList::kRowMove);
    EXPECT_DOUBLE_EQ(list.rows()[2].group->y, 0);
    h.game().commit();
    EXPECT_EQ(savedList(), "[\"oldest.png\"]");
    // Deleting the last row leaves neither rows nor the empty text for this visit.
    deleteRow(list, 2);
    EXPECT_FALSE(list.emptyText().isVisible);

    // A second visit lays its rows from the top again.
    storePostcards({"again.png"});
    h.goTo(kGate);
    auto& again = openList();
    ASSERT_EQ(shownRows(again), (std::vector<std::string>{"again.png"}));
    EXPECT_DOUBLE_EQ(again.rows()[0].top, 0);
}

TEST_F(PostcardListTest, RowsOfMissingForeignOrNonPngFilesAreDropped) {
    h.files.put("table_settings.json", h.files.read("table_settings.json", BaseDir::Documents).value_or("{}"));
    const std::string settingsBefore = *h.files.read("table_settings.json", BaseDir::Documents);
    h.files.put("notes.png", "just some notes, not a picture");
    storePostcards({"first.png", "last.png"});
    auto& names = h.game().state.postcards.names;
    names.insert(names.begin() + 1, {"gone.png", "../table_settings.json", "table_settings.json", "notes.png"});
    h.files.put("first.png", pngOf(760, 570));
    auto& list = openList();
    EXPECT_EQ(shownRows(list), (std::vector<std::string>{"last.png", "first.png"}));
    EXPECT_EQ(postcards(), (std::vector<std::string>{"first.png", "last.png"}));
    EXPECT_TRUE(h.system().loggedContaining("Deleting postcard record: gone.png"));
    h.game().commit();
    EXPECT_EQ(savedList(), "[\"first.png\",\"last.png\"]");
    // Nothing that was not a postcard was touched.
    EXPECT_EQ(h.files.read("table_settings.json", BaseDir::Documents), settingsBefore);
    EXPECT_TRUE(h.files.has("notes.png"));
    // The rows left still delete and close up.
    deleteRow(list, 0);
    h.step(PostcardList::kRowMove);
    EXPECT_DOUBLE_EQ(list.rows()[1].group->y, 0);
}

TEST_F(PostcardListTest, ACardThatCannotBeReadIsLeftOutForThisVisitOnlyAndKept) {
    storePostcards({"first.png", "locked.png"});
    h.files.unreadable.insert("locked.png");
    auto& list = openList();
    EXPECT_EQ(shownRows(list), (std::vector<std::string>{"first.png"}));
    EXPECT_TRUE(h.files.has("locked.png"));
    EXPECT_EQ(postcards(), (std::vector<std::string>{"first.png", "locked.png"}));
    // Readable again: it is back in its place.
    h.files.unreadable.clear();
    h.goTo(kGate);
    auto& again = openList();
    EXPECT_EQ(shownRows(again), (std::vector<std::string>{"locked.png", "first.png"}));
}

TEST_F(PostcardListTest, BackAndEscapeReturnToThePlaceAndSharingUsesItsOwnLock) {
    storePostcards({"a.png", "b.png"});
    h.system().shareSheet = true;
    auto& list = openList();
    tapNode(list.rows()[0].share.get());
    tapNode(list.rows()[1].share.get());
    h.step(Postcard::kShareSheetDelay);
    EXPECT_EQ(h.system().shared, (std::vector<std::string>{"doc:b.png"}));
    EXPECT_EQ(postcards().size(), 2U);

    for (const char* way : {"back button", "escape"}) {
        SCOPED_TRACE(way);
        openList();
        h.core().takeSoundsPlayed();
        if (std::string{way} == "escape") {
            EXPECT_TRUE(h.key("escape"));
        } else {
            tapNode(&dynamic_cast<PostcardList*>(h.engine().scenes.current())->backButton());
        }
        EXPECT_TRUE(h.played("menuButtonClick"));
        h.step(1000);
        EXPECT_EQ(h.scene(), kGate);
    }
}

TEST_F(PostcardListTest, WheelMovesTwiceItsAmountWithinTheMargins) {
    storePostcards({"a.png", "b.png", "c.png"});
    auto& list = openList();
    auto wheel = [&](double dy) {
        h.engine().stage.wheel({.dx = 0, .dy = dy, .at = {512, 384}});
        return list.scrollView().scrollPosition().y;
    };
    // At the top, turning away from the player moves nothing.
    EXPECT_DOUBLE_EQ(wheel(1), 0);
    EXPECT_DOUBLE_EQ(wheel(-1), 2 * PostcardList::kWheelAmount);
    EXPECT_DOUBLE_EQ(wheel(1), 0);
    // Down to the end, the last step taken whole past it.
    const double end = list.contentHeight() + PostcardList::kTopMargin + PostcardList::kBottomMargin -
                       list.scrollView().viewSize().height;
    double at = 0;
    for (int i = 0; i < 1000 && at < end; ++i) at = wheel(-1);
    EXPECT_GE(at, end);
    EXPECT_LT(at, end + 2 * PostcardList::kWheelAmount);
    EXPECT_DOUBLE_EQ(wheel(-1), at);
}

class DesktopPostcardListTest : public PostcardListTest {
protected:
    DesktopPostcardListTest()
        : PostcardListTest{{.config = {.publishForAppStore = 6, .publishOnDesktop = true}, .frame = 1}} {}
};

TEST_F(DesktopPostcardListTest, NoShareButtonsAndTheFolderOpens) {
    storePostcards({"a.png"});
    auto& list = openList();
    EXPECT_FALSE(list.rows()[0].share->isVisible);
    ASSERT_NE(list.folderButton(), nullptr);
    tapNode(list.folderButton());
    EXPECT_EQ(h.system().folders, (std::vector<std::string>{"doc:"}));
    deleteRow(list, 0);
    EXPECT_TRUE(postcards().empty());
}

// Every button of my postcards on the screen and clear of every other, for the shapes a window
// takes, on the desktop (a folder button, no share buttons) and on a phone; also after a resize.
struct ListShape {
    const char* what;
    double width, height;
    bool desktop;
};
void PrintTo(const ListShape& shape, std::ostream* out) { *out << shape.what; }

class PostcardListShapeTest : public PostcardListTest, public ::testing::WithParamInterface<ListShape> {
protected:
    PostcardListShapeTest()
        : PostcardListTest{{.config = {.publishForAppStore = GetParam().desktop ? 6 : 2,
                                       .publishOnDesktop = GetParam().desktop},
                            .windowWidth = GetParam().width,
                            .windowHeight = GetParam().height,
                            .frame = 1}} {
        // The pictures' own sizes, as the studio makes them.
        h.images().sizes["images/buttons/btn_trash.png"] = {150, 150};
        h.images().sizes["images/buttons/btn_share.png"] = {180, 180};
        h.images().sizes["images/buttons/btn_folder.png"] = {120, 120};
        h.images().sizes["images/hud/hud_btn_back.png"] = {90, 90};
    }

    struct Button {
        std::string what;
        engine::Box box;
        bool scrolls;
    };
    std::vector<Button> buttons(const PostcardList& list) {
        std::vector<Button> out{{"back", list.backButton().stageBounds(), false}};
        if (list.folderButton() != nullptr) out.push_back({"folder", list.folderButton()->stageBounds(), false});
        for (std::size_t i = 0; i < list.rows().size(); ++i) {
            const auto& row = list.rows()[i];
            if (row.share->isVisible) out.push_back({"share " + std::to_string(i), row.share->stageBounds(), true});
            out.push_back({"delete " + std::to_string(i), row.trash->stageBounds(), true});
        }
        return out;
    }
    void expectApartAndOnScreen(const PostcardList& list) {
        const auto& stage = h.engine().stage;
        const auto all = buttons(list);
        for (const auto& b : all) {
            // The rows' buttons on the screen sideways; the list scrolls them into it the other way.
            EXPECT_GE(b.box.left, stage.screenLeft()) << b.what;
            EXPECT_LE(b.box.right(), stage.screenRight()) << b.what;
            if (!b.scrolls) {
                EXPECT_GE(b.box.top, stage.screenTop()) << b.what;
                EXPECT_LE(b.box.bottom(), stage.screenBottom()) << b.what;
            }
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const auto &a = all[i].box, &b = all[j].box;
                const bool apartSideways = a.right() <= b.left || b.right() <= a.left;
                const bool apartUpDown = a.bottom() <= b.top || b.bottom() <= a.top;
                // A row's buttons scroll past the fixed ones: those must stand in another column.
                if (all[i].scrolls != all[j].scrolls) {
                    EXPECT_TRUE(apartSideways) << all[i].what << " and " << all[j].what;
                } else {
                    EXPECT_TRUE(apartSideways || apartUpDown) << all[i].what << " and " << all[j].what;
                }
            }
        }
    }
};

TEST_P(PostcardListShapeTest, EveryButtonOnTheScreenAndClearOfTheOthers) {
    storePostcards({"a.png", "b.png"});
    auto& list = openList();
    ASSERT_EQ(list.rows().size(), 2U);
    expectApartAndOnScreen(list);
    // Where the stage's layout fits, the rows' buttons stand beside the card.
    const double beside = engine::Stage::centerX() + Postcard::kCardWidth / 2 + 40;
    if (h.engine().stage.screenRight() >= beside + 40) {
        EXPECT_DOUBLE_EQ(list.rows()[0].trash->x, beside);
    }
    {
        SCOPED_TRACE("after the window takes the stage's own shape");
        h.engine().stage.fitWindow(1024, 768);
        h.event("resize");
        expectApartAndOnScreen(list);
    }
    {
        SCOPED_TRACE("after the window grows taller");
        h.engine().stage.fitWindow(1024, 1000);
        h.event("resize");
        expectApartAndOnScreen(list);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PostcardListShapeTest,
                         ::testing::Values(ListShape{"4to3desktop", 1024, 768, true},
                                           ListShape{"5to4desktop", 1000, 800, true},
                                           ListShape{"16to9desktop", 1280, 720, true},
                                           ListShape{"2to1desktop", 1536, 768, true},
                                           ListShape{"talldesktop", 1024, 1000, true},
                                           ListShape{"5to4phone", 1000, 800, false},
                                           ListShape{"2to1phone", 1536, 768, false},
                                           ListShape{"tallphone", 1024, 1000, false}),
                         [](const auto& test) { return std::string{test.param.what}; });

// ---------------------------------------------------------------- the introduction

TEST_F(PostcardTest, IntroductionOpensAfterTwentyCountedChangesUntilOk) {
    h.settings().overlayPostcardSceneCount = 19;
    h.settings().currentScene = kGate;
    h.core().fadeToScene(kTemple);
    h.step(2000);
    EXPECT_EQ(h.settings().overlayPostcardSceneCount, 20);
    EXPECT_EQ(h.overlay(), "");
    h.game().hud.show();
    h.step(500);
    h.core().fadeToScene(kGate);
    h.step(2000);
    ASSERT_EQ(h.overlay(), "overlays.postcards_introduction");
    EXPECT_TRUE(h.settings().overlayWasHUDOpen);
    auto* intro = dynamic_cast<PostcardsIntroduction*>(h.engine().scenes.overlay());
    ASSERT_NE(intro, nullptr);
    // The demonstration, shown 600 ms ago, starts over every 6600 ms with both after-pictures hidden.
    EXPECT_DOUBLE_EQ(intro->firstAfter().alpha, 0);
    h.step(5000);
    EXPECT_DOUBLE_EQ(intro->firstAfter().alpha, 1);
    EXPECT_DOUBLE_EQ(intro->secondAfter().alpha, 1);
    h.step(1500);
    EXPECT_DOUBLE_EQ(intro->firstAfter().alpha, 0);
    EXPECT_DOUBLE_EQ(intro->secondAfter().alpha, 0);

    auto c = intro->okButton().view()->stageBounds().centre();
    h.tap(c.x, c.y);
    h.step(500);
    EXPECT_EQ(h.overlay(), "");
    EXPECT_TRUE(h.game().hud.visible());
    EXPECT_TRUE(h.settings().overlayPostcardsFeatureClosed);
    h.restart();
    EXPECT_TRUE(h.settings().overlayPostcardsFeatureClosed);
}

// Modal: no key passes the introduction either. A close-up's back key under it would leave for
// its parent, whose heads-up display would then show with the overlay still open.
TEST_F(PostcardTest, KeysDoNotReachTheCloseUpBeneathTheIntroduction) {
    h.settings().overlayPostcardSceneCount = 20;
    h.settings().currentScene = kGate;
    h.core().fadeToScene("scenes.ruins_path_column");
    h.step(2000);
    ASSERT_EQ(h.overlay(), "overlays.postcards_introduction");
    for (const char* key : {"back", "escape"}) {
        SCOPED_TRACE(key);
        h.key(key);
        h.step(1000);
        EXPECT_EQ(h.scene(), "scenes.ruins_path_column");
        EXPECT_EQ(h.overlay(), "overlays.postcards_introduction");
        EXPECT_FALSE(h.game().hud.visible());
    }
    // Once it is gone, the keys are the close-up's again.
    auto* intro = dynamic_cast<PostcardsIntroduction*>(h.engine().scenes.overlay());
    ASSERT_NE(intro, nullptr);
    auto c = intro->okButton().view()->stageBounds().centre();
    h.tap(c.x, c.y);
    h.step(PostcardsIntroduction::kClose + 100);
    EXPECT_EQ(h.overlay(), "");
    h.key("back");
    h.step(1000);
    EXPECT_EQ(h.scene(), "scenes.ruins_path");
}

}  // namespace
}  // namespace velmorra::game
