#pragma once
// The settings table: the player's options, the state of the current game and every puzzle's
// state, saved as one JSON object. Each key is declared once, in the list below, with its type,
// its default and what a new game does to it; the members, the defaults, loading, saving, the
// reset and the list of names all come from that one list.
//
// Types follow the saved JSON: Text is a string, Flag a boolean, Number a number, and the lists
// are arrays of those (NumberRows an array of arrays of numbers). A Maybe key may be absent from
// the table, and its absence means something to whoever reads it (checkDeviceLanguage absent
// reads as true; gameplayTimerTime absent means play time is not being counted). NumberOrEmpty
// holds a number, or the empty text that stands for "none" in the file.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmorra::game {

using LogFn = std::function<void(const std::string&)>;

namespace settings_types {
using Text = std::string;
using Flag = bool;
using Number = double;
using Texts = std::vector<std::string>;
using Numbers = std::vector<double>;
using NumberRows = std::vector<std::vector<double>>;
using MaybeText = std::optional<std::string>;
using MaybeFlag = std::optional<bool>;
using MaybeNumber = std::optional<double>;

struct NumberOrEmpty {
    std::optional<double> value;
    [[nodiscard]] bool empty() const { return !value.has_value(); }
    friend bool operator==(const NumberOrEmpty&, const NumberOrEmpty&) = default;
};
}  // namespace settings_types

// What starting a new game does to a key: leave it, give it a fresh copy of its default, or set
// it to the empty value of its type (so a Maybe key becomes present and empty).
enum class SettingsReset { Keep, Default, Empty };

// X(type, name, (default), reset). Positions are in stage units.
// clang-format off
#define VELMORRA_SETTINGS_KEYS(X) \
    X(Text, currentScene, (""), Empty) \
    X(Text, currentSceneMusicType, ("story"), Empty) \
    X(Text, language, ("english"), Keep) \
    X(MaybeFlag, checkDeviceLanguage, (true), Keep) \
    X(MaybeNumber, gameplayTimerTime, (0), Keep) \
    X(Number, timestampGameStarted, (0), Keep) \
    X(Number, timestampGameCompleted, (0), Keep) \
    X(Flag, overlayWasHUDOpen, (false), Keep) \
    X(Flag, overlayHowToPlayClosed, (false), Keep) \
    X(Number, overlayPostcardSceneCount, (0), Keep) \
    X(Flag, overlayPostcardsFeatureClosed, (false), Keep) \
    X(Number, overlayRateAppSceneCount, (0), Keep) \
    X(Flag, overlayRateAppClosed, (false), Keep) \
    X(Number, soundVolume, (0.75), Keep) \
    X(Number, musicVolume, (0.25), Keep) \
    X(Flag, tooltipTouchPathShown, (false), Keep) \
    X(Flag, showTooltipTouchCamera, (true), Keep) \
    X(Flag, showTooltipBackButton, (true), Keep) \
    X(Number, mapScale, (0.6), Keep) \
    X(NumberOrEmpty, cameraSlideNumber, ({}), Keep) \
    X(Number, hintsCooldownSecondsLeft, (0), Default) \
    X(Flag, hintsCooldownOn, (true), Keep) \
    X(Flag, hintsCooldownAlertShown, (false), Keep) \
    X(Text, lastHintShownText, (""), Default) \
    X(Text, lastHintShownVideo, (""), Default) \
    X(Text, airshipLocation, ("island"), Default) \
    X(Numbers, desertLocation, ({1, 4}), Default) \
    X(NumberRows, desertScenes, ({{1, 4, 1}}), Default) \
    X(Texts, puzzleRuinsGateLeft, ({ \
        "4", "blank", "10", "9", "blank", "blank", "8", "blank", "11", "blank", "7", "blank", "blank", \
        "1", "blank", "blank", "12", "5", "blank", "2", "blank", "6", "blank", "3", ""}), Default) \
    X(Flag, puzzleRuinsGateLeft2Locked, (false), Default) \
    X(Flag, puzzleRuinsGateLeft5Locked, (false), Default) \
    X(Flag, puzzleRuinsGateLeft8Locked, (false), Default) \
    X(Flag, puzzleRuinsGateLeft11Locked, (false), Default) \
    X(NumberRows, puzzleRuinsGateRight, ({ \
        {661, 334}, {461, 534}, {361, 334}, {661, 534}, {461, 234}, {561, 434}, {461, 334}, {461, 434}, \
        {661, 434}, {361, 434}, {361, 534}, {561, 234}, {561, 534}, {561, 334}, {661, 234}, {361, 234}}), Default) \
    X(NumberRows, puzzleRuinsTempleTable, ({ \
        {567, 330}, {677, 440}, {457, 550}, {346, 440}, {677, 220}, {567, 440}, {457, 330}, {677, 550}, \
        {457, 440}, {346, 550}, {457, 220}, {346, 220}, {567, 550}, {567, 220}, {346, 330}, {677, 330}}), Default) \
    X(NumberRows, puzzleForest2Floor, ({ \
        {0, 135}, {0, 180}, {0, 225}, {0, 270}, {0, 315}, {0, 0}, {0, 45}, {0, 90}}), Default) \
    X(Numbers, puzzleShipDeck1Door, ({}), Default) \
    X(Numbers, puzzleSeasideMissionAltarSequence, ({}), Default) \
    X(Numbers, puzzleSeasideMissionAltarFlames, ({0, 0, 0, 0, 0, 0, 0}), Default) \
    X(Numbers, puzzleRuinsTempleHallGate, ({0, 0, 0, 0}), Default) \
    X(NumberRows, puzzleCavernBalconyRoom4Door, ({ \
        {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}), Default) \
    X(Numbers, puzzleRuinsTempleLeftWall, ({}), Default) \
    X(Numbers, puzzleCavernRoom1Wall, ({1, 2, 3, 4}), Default) \
    X(Numbers, puzzleCastleCourtyard3Hedge, ({220, 110}), Default) \
    X(Numbers, puzzleDesertTempleOutsideLeft, ({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Default) \
    X(Numbers, puzzleForest1TreeSequence, ({}), Default) \
    X(Numbers, puzzleCavernRoom2ChimesSequence, ({}), Default) \
    X(Numbers, puzzleCavernRoom2Wall, ({ \
        0, 270, 270, 0, 0, 0, 0, 0, 0, 270, 0, 180, 90, 0, 90, 270, 0, 90, 0, 0, 90, 0, 0}), Default) \
    X(Number, puzzleRuinsTempleRightBottomWall, (0), Default) \
    X(NumberRows, puzzleCastleCourtyard3Door, ({{1, 1}, {3, 1}, {5, 1}, {7, 1}}), Default) \
    X(NumberRows, puzzleCastleMainHall1StairsWall, ({ \
        {270, 334}, {370, 334}, {370, 234}, {270, 534}, {270, 434}, {370, 534}, {270, 234}, {370, 434}, \
        {754, 434}, {754, 334}, {654, 234}, {654, 434}, {654, 534}, {754, 234}, {754, 534}, {654, 334}}), Default) \
    X(NumberRows, puzzleCastleTower1Chest, ({ \
        {584, 384}, {584, 243}, {372, 455}, {372, 313}, {513, 455}, {443, 526}, {655, 313}, {655, 455}, \
        {442, 384}, {301, 384}, {442, 243}, {584, 526}, {514, 597}, {513, 172}, {726, 384}, {513, 313}}), Default) \
    X(Numbers, puzzleSkyWindmillWallSwitches, ({0, 0, 0, 0, 0, 0}), Default) \
    X(Numbers, puzzleSkyWindmillWallSequence, ({}), Default) \
    X(NumberRows, puzzleSky2PagodaPathPost, ({ \
        {248, 383}, {516, 569}, {784, 383}, {784, 569}, {248, 198}, {248, 569}, {516, 198}, {784, 198}, \
        {516, 383}}), Default) \
    X(NumberRows, puzzleCavernRoom5Altar, ({{312, 189}, {719, 189}, {312, 580}, {719, 580}}), Default) \
    X(Numbers, puzzleRuinsTempleHallRoomFloor, ({ \
        0, 0, 0, 0, 0, 0, 5, 7, 1, 10, 0, 3, 9, 8, 11, 0, 2, 4, 6, 12, 0, 13, 14, 15, 0}), Default) \
    X(Numbers, puzzleSkyGardenPagodaWall, ({4, 6, 1, 8, 2, 5, 3, 7}), Default) \
    X(NumberRows, puzzleSkyFloor3Box, ({ \
        {529, 462}, {396, 350}, {396, 223}, {663, 447}, {663, 325}, {396, 477}, {529, 212}, {663, 202}, \
        {529, 337}}), Default) \
    X(Numbers, puzzleSky2PagodaBottomPedestal, ({0, 0, 0, 0, 0, 0}), Default) \
    X(Numbers, puzzleSky2PagodaBottomPedestalSequence, ({}), Default) \
    X(Numbers, puzzleShipCargoChest, ({0, 0, 0, 0}), Default) \
    X(Numbers, puzzleSkyGardenStatue, ({0, 0, 0, 0}), Default) \
    X(Numbers, puzzleDesertTempleHallDoor, ({0, 0, 0, 0, 0, 0}), Default) \
    X(Number, puzzleDesertTempleHallDoorRotation, (0), Default) \
    X(NumberRows, puzzleDesertTempleFloor2Statue, ({ \
        {349, 478, 270}, {512, 384, 90}, {512, 572, 180}, {675, 290, 180}, {349, 290, 90}, \
        {675, 478, 270}, {512, 196, 90}}), Default) \
    X(Numbers, puzzleCastleTower2Wall, ({0, 0, 0}), Default) \
    X(Numbers, puzzleDesertTempleRoomRightBackHood, ({135, 270, 180, 45, 0, 90, 225}), Default) \
    X(Numbers, puzzleSkyGardenPagodaOutsideLionSequence, ({}), Default) \
    X(Numbers, puzzleCastleMainHall2Knights, ({181, 399, 628, 840}), Default) \
    X(Numbers, puzzleSkyRoom1Wall, ({0, 0, 0, 0}), Default) \
    X(Numbers, puzzleSky2Altar, ({1, 1, 1, 1}), Default) \
    X(Numbers, puzzleSkyGardenPagodaHooks, ({0, 0, 0, 0, 0}), Default) \
    /* Keys the defaults lack, added when first set. */ \
    X(MaybeText, previousScene, (std::nullopt), Empty) \
    X(MaybeText, previousSceneMusicType, (std::nullopt), Empty) \
    X(MaybeFlag, allowMotionSensitiveAnimations, (std::nullopt), Keep)
// clang-format on

#define VELMORRA_SETTINGS_UNPAREN(...) __VA_ARGS__

struct Settings {
    using Text = settings_types::Text;
    using Flag = settings_types::Flag;
    using Number = settings_types::Number;
    using Texts = settings_types::Texts;
    using Numbers = settings_types::Numbers;
    using NumberRows = settings_types::NumberRows;
    using MaybeText = settings_types::MaybeText;
    using MaybeFlag = settings_types::MaybeFlag;
    using MaybeNumber = settings_types::MaybeNumber;
    using NumberOrEmpty = settings_types::NumberOrEmpty;

#define VELMORRA_SETTINGS_MEMBER(type, name, value, reset) type name = VELMORRA_SETTINGS_UNPAREN value;
    VELMORRA_SETTINGS_KEYS(VELMORRA_SETTINGS_MEMBER)
#undef VELMORRA_SETTINGS_MEMBER

    // Keys of the file the game does not know, each with its value as JSON text; they are
    // written back as they came, so an older build never loses a newer build's keys.
    std::map<std::string, std::string, std::less<>> unknownKeys;
    // Keys the loaded file lacked that took their defaults instead (Maybe keys stay absent).
    std::set<std::string, std::less<>> keysFilledOnLoad;

    // Every key, in the order of the list.
    [[nodiscard]] static const std::vector<std::string_view>& keyNames();
    [[nodiscard]] static bool isKey(std::string_view key);

    // Nothing, with a console line, unless the text is a JSON object. A key of the wrong type
    // keeps its default and the console names it. Keys the file lacks take their defaults:
    // an older file thereby gains what later versions added, and nothing that reads a key has to
    // guess (Maybe keys are the exception, since their absence is meaningful).
    [[nodiscard]] static std::optional<Settings> fromJsonText(std::string_view text, std::string_view label,
                                                              const LogFn& log);
    // The whole table as a JSON object: the exact key names and types, whole numbers written
    // whole, absent Maybe keys left out, unknown keys as they came.
    [[nodiscard]] std::string toJsonText() const;

    // Whether the key is in the table now (false for unknown names and absent Maybe keys).
    [[nodiscard]] bool has(std::string_view key) const;
    // The value of a key as JSON text; nothing for unknown names and absent keys.
    [[nodiscard]] std::optional<std::string> valueJson(std::string_view key) const;
    // Sets a key from JSON text, for the driver and the developer tools. False, with a console
    // line and nothing changed, for an unknown name or a value of the wrong type.
    bool setValueJson(std::string_view key, std::string_view json, const LogFn& log);

    // What a new game sets: the scene, the airship, the desert, the puzzles and the hints go back
    // to their starting values; options, counters and play-time figures stay.
    void resetForNewGame();

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace velmorra::game
