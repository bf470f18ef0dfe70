#pragma once
// Where the heads-up display's parts stand and how they move, shared by its files. Positions are
// stage units; inside the satchel bar they are relative to the bar.

#include <string>

#include "engine/engine.hpp"

namespace velmorra::game::hud_layout {

using engine::Millis;

inline const std::string kHud = "images/hud/";
inline constexpr double kCentreX = engine::Stage::centerX();
inline constexpr double kCentreY = engine::Stage::centerY();
inline constexpr auto kCentred = engine::TextStyle::Align::Centre;
inline const std::string kGeorgia = "Georgia";
inline const std::string kSystem = "system";
inline constexpr engine::Color kGold = engine::Color::rgb255(224, 202, 118);

// The round buttons are painted larger than they are shown.
inline constexpr double kButtonScale = 0.8;

// The satchel bar: it hangs just below the lower edge while closed and rises this far to open.
inline constexpr double kBarRise = 110;
inline constexpr double kBarPictureY = 55;
inline constexpr double kSlotY = 59;
inline constexpr double kSlotSpacing = 100;
inline constexpr double kFirstSlotX = kCentreX - 100;
inline constexpr double kThumbnailSize = 90;
inline constexpr Millis kBarSlide = 250;

// The three buttons that pop up out of the bar when it opens, and where they rest in it.
inline constexpr double kHintX = 265;
inline constexpr double kHintRestY = 55;
inline constexpr double kHintUpY = 40;
inline constexpr double kHintTextRestY = 52;
inline constexpr double kHintTextUpY = 37;
inline constexpr double kHintMaskFullY = -96;
inline constexpr double kPostcardX = 140;
inline constexpr double kPostcardRestY = 55;
inline constexpr double kPostcardUpY = 40;
inline constexpr double kCameraX = 205;
inline constexpr double kCameraRestY = 100;
inline constexpr double kCameraUpY = 85;
// How far those three may follow a narrow window's left edge: the hint button then just clears
// the first slot.
inline constexpr double kBarButtonsShiftMost = 60;
// One after the other: the hint button, then the postcard, then the camera.
inline constexpr Millis kHintPopDelay = 150;
inline constexpr Millis kPostcardPopDelay = kHintPopDelay + 150;
inline constexpr Millis kCameraPopDelay = kPostcardPopDelay + 50;
inline constexpr Millis kPopTime = 750;

// The corners.
inline constexpr double kCompassX = 770;
inline constexpr double kMenuScale = 0.65;
inline constexpr double kMenuScaleCorner = 0.5;
// From this visible height on, the menu button sits nearer the corner, smaller.
inline constexpr double kTallScreen = 720;
inline constexpr double kMapShrunk = 0.4;

// Tooltips: the fast-travel one points at the map button.
inline constexpr double kTooltipWidth = 360;
inline constexpr double kTooltipHeight = 100;
inline constexpr double kTooltipArrowBelow = 9;
inline constexpr double kFastTravelBoxX = 820;
inline constexpr double kFastTravelAboveBottom = 223;
inline constexpr double kFastTravelArrowX = kFastTravelBoxX + kTooltipWidth / 2 - 35;
inline constexpr double kTooltipSlide = 30;

inline constexpr Millis kShowTime = 400;
inline constexpr Millis kHideTime = 200;
inline constexpr Millis kDialogFade = 500;
inline constexpr Millis kDesertFade = 100;
inline constexpr Millis kLabelFade = 200;
inline constexpr Millis kTooltipFade = 200;
inline constexpr Millis kTooltipSlideTime = 1000;
inline constexpr Millis kTooltipStay = 2000;

}  // namespace velmorra::game::hud_layout
