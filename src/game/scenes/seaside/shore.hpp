#pragma once
// The seaside's shore: the airship dock, the boathouse and its bench, the stable outside with the
// rowing boat's jetty, and the stable with its stall and yard.

#include <array>
#include <memory>
#include <optional>

#include "game/kit/airship.hpp"
#include "game/kit/kinds.hpp"

namespace velmorra::game {

// Where the airship lands at the seaside and leaves from it; the firewood lies by the path.
class SeasideAirshipDock final : public AirshipDock {
public:
    explicit SeasideAirshipDock(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void didShow(const engine::Params&) override;

    std::array<std::shared_ptr<engine::Image>, 4> water_;
};

// The shore outside the boathouse, the seaside's crossroads on foot; a glass piece is caught in
// the vines above the path.
class SeasideBoathouseOutside final : public Location {
public:
    explicit SeasideBoathouseOutside(const SceneSetup& setup);

private:
    void tapDoor();
    // The bamboo pokes the glass piece out of the vines, and it drops onto the path.
    void poke();

    std::shared_ptr<engine::Image> door_;
    std::shared_ptr<engine::Image> stuck_;
    std::shared_ptr<engine::Image> falling_;
    std::shared_ptr<engine::Image> glass_;
    std::shared_ptr<engine::Image> bamboo_;
};

// Inside the boathouse: the rope, an old boat and the bench.
class SeasideBoathouse final : public Location {
public:
    explicit SeasideBoathouse(const SceneSetup& setup);
};

// The boathouse bench seen closely: its latch opens the lid over the hatchet.
class SeasideBoathouseBench final : public CloseUp {
public:
    explicit SeasideBoathouseBench(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    void open();

    std::shared_ptr<engine::Image> hatchet_;
    std::shared_ptr<engine::Image> door_;
    std::shared_ptr<engine::Image> latch_;
    std::shared_ptr<engine::RectShape> latchArea_;
};

// The shore before the stable, with the rowing boat at its jetty.
class SeasideStableOutside final : public Location {
public:
    explicit SeasideStableOutside(const SceneSetup& setup);

private:
    void willShow(const engine::Params&) override;
    // Rowed off towards the cavern, and back from it.
    void rowAway();
    void rowBack();

    std::shared_ptr<engine::Group> boat_;
    std::shared_ptr<engine::Image> oars_;
    std::shared_ptr<engine::Image> handle_;
    std::shared_ptr<engine::Image> door_;
    std::optional<engine::TweenId> glide_;
};

// The stable: the crowbar, the stall's door and the door to the yard, which opens from inside.
class SeasideStable final : public Location {
public:
    explicit SeasideStable(const SceneSetup& setup);

private:
    std::shared_ptr<engine::Image> stallDoor_;
};

// The stall: hay before an inner door, and the pewter tablet behind it.
class SeasideStableStall final : public Location {
public:
    explicit SeasideStableStall(const SceneSetup& setup);

private:
    std::shared_ptr<engine::Image> hay_;
    std::shared_ptr<engine::Image> door_;
    std::shared_ptr<engine::Image> tablet_;
};

// The yard behind the stable, where the parchment's spot is dug three times down to a small door.
class SeasideStableYard final : public Location {
public:
    explicit SeasideStableYard(const SceneSetup& setup);

private:
    std::array<std::shared_ptr<engine::Image>, 3> holes_;
    std::shared_ptr<engine::Image> holeDoor_;
    std::shared_ptr<engine::Image> tablet_;
};

}  // namespace velmorra::game
