#pragma once
// The settings screen: the music and sound volumes, the language of every text, and the ways out
// to rating the game, the newsletter, the maker's website, the more-settings screen and the game
// reset, whose confirmation lies over the screen.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/controls.hpp"
#include "game/ui/settings_page.hpp"

namespace velmorra::game {

// Where a volume slider's knob stands and the volume it stands for. The knob's centre runs from
// kLeft (silence) to kRight (full volume); a knob at kSilentUpTo or less is silence too, so that
// no volume between 0 and 0.05 is ever stored.
struct VolumeTrack {
    static constexpr double kLeft = 233;
    static constexpr double kRight = 674;
    static constexpr double kLength = kRight - kLeft;
    static constexpr double kSilentUpTo = 256;

    // A finger at x puts the knob there, held at the ends of the track.
    [[nodiscard]] static double knobFor(double fingerX);
    // The volume of a knob, in hundredths: the nearest whole per cent (halves up), and 0 at or
    // left of kSilentUpTo. Whatever the knob shows is what is stored.
    [[nodiscard]] static double volumeAt(double knobX);
    // Where a stored volume puts the knob.
    [[nodiscard]] static double knobAt(double volume);
};

class SettingsScreen final : public SettingsPage {
public:
    explicit SettingsScreen(Game& game);

    // The scene-manager variable the main menu's reset word sets: the confirmation opens at once.
    static constexpr std::string_view kResetFromMainMenu = "resetGameFromMainMenu";
    static constexpr engine::Millis kResetNotice = 4000;

    enum class ResetStep { Closed, Confirming, Resetting };
    [[nodiscard]] ResetStep resetStep() const { return reset_; }

private:
    struct VolumeSlider {
        bool music = false;
        std::shared_ptr<engine::Slider> look;
        std::shared_ptr<engine::RectShape> area;
        double knobX = VolumeTrack::kLeft;
        std::optional<int> touch;
    };
    struct LanguageRow {
        std::shared_ptr<engine::Image> radio;
        std::shared_ptr<engine::RectShape> area;
    };

    void onCreate(const engine::Params&) override;
    void onShowWill(const engine::Params&) override;
    void onShowDid(const engine::Params&) override;
    void onHideWill() override;

    void buildSlider(VolumeSlider& slider, bool music, double y);
    void buildNote();
    void buildButtons();
    void buildLanguageList();
    void buildResetConfirmation();
    void placeForScreen();
    void placeButtons();
    [[nodiscard]] double listLeft() const;

    bool dragSlider(VolumeSlider& slider, const engine::TouchEvent& touch);
    double& workingVolume(bool music);
    void storeVolume(const VolumeSlider& slider);
    void putKnob(VolumeSlider& slider, double knobX);

    void relabel();
    void chooseLanguage(std::size_t row);
    void leave();

    void openResetConfirmation();
    void cancelReset();
    void confirmReset();
    void leaveAfterReset();
    void setControlsTakeTouches(bool on);

    VolumeSlider music_;
    VolumeSlider sound_;
    std::shared_ptr<engine::Text> title_;
    std::shared_ptr<engine::RectShape> noteBacking_;
    std::shared_ptr<engine::Text> note_;
    std::shared_ptr<engine::Button> rate_;
    std::shared_ptr<engine::Button> newsletter_;
    std::shared_ptr<engine::Button> resetButton_;
    std::shared_ptr<engine::Button> website_;
    std::shared_ptr<engine::Button> btnMoreSettings_;

    std::shared_ptr<engine::RectShape> listPanel_;
    std::shared_ptr<engine::ScrollView> languages_;
    std::array<LanguageRow, 18> rows_{};
    std::shared_ptr<engine::Image> activeRadio_;

    // The reset confirmation, on top of everything.
    std::shared_ptr<engine::Group> resetOverlay_;
    std::shared_ptr<engine::RectShape> resetBackdrop_;
    std::shared_ptr<engine::Group> displayConfirm_;
    std::shared_ptr<engine::Text> confirmResetText_;
    std::shared_ptr<engine::Button> btnOkayConfirmReset_;
    std::shared_ptr<engine::Button> btnCancelConfirmReset_;
    std::shared_ptr<engine::Text> displayResettingText_;
    ResetStep reset_ = ResetStep::Closed;
    // Set once the periodic save, stopped by the confirmation, has been started again.
    bool saveRestarted_ = true;
};

}  // namespace velmorra::game
