// The canyon's carved note. Each visit lays the flute afresh, every hole open, even once the tune
// is found; a back key after the tune leaves the canyon's reveal to show at once.

#include "game/puzzles/desert.hpp"
#include "game/scenes/desert/desert.hpp"

namespace velmorra::game {

DesertCanyonMusicalNote::DesertCanyonMusicalNote(const SceneSetup& s)
    : FluteNoteView{s,
                    {.background = "images/scenes/scene_desert_canyon_musical_note.jpg",
                     .parent = "scenes.desert_canyon",
                     .holes = puzzles::desert::kCanyonFlute,
                     .solved = &Steps::desertCanyonFlutePuzzleSolved,
                     .showsSolved = false,
                     .backHoldsPopups = false}} {}

}  // namespace velmorra::game
