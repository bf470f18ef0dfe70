#include "game/kit/link.hpp"

#include "game/kit/hit_area.hpp"

namespace velmorra::game {

namespace {

struct Walking {
    const char* sound;  // without the gravel's number
    double factor;
    bool numbered = false;
};

Walking walkingSound(Footsteps footsteps) {
    switch (footsteps) {
        case Footsteps::Gravel: return {"footstepsGravel", 0.6, true};
        case Footsteps::StonePath: return {"footstepsStonePath", 0.6};
        case Footsteps::Soft: return {"footstepsSoft", 0.4};
        case Footsteps::Hard: return {"footstepsHard", 0.3};
        case Footsteps::HardLoud: return {"footstepsHard", 0.4};
        case Footsteps::None: break;
    }
    return {nullptr, 0};
}

// Where a zoom into an area goes: a box's or circle's centre, the middle of a polygon's box.
engine::Vec2 middleOf(const engine::Area& area) {
    if (area.kind == engine::Area::Kind::Polygon) return engine::boxAround(area.corners).centre();
    return area.at;
}

}  // namespace

std::shared_ptr<engine::Leaf> addLink(GameScene& scene, const Link& link, std::function<void()> first,
                                      const std::shared_ptr<engine::Group>& within) {
    Way way = link.way;
    if (!way.zoomAt) way.zoomAt = link.area ? middleOf(*link.area) : link.at;
    // The area lies in the group it zooms; held weakly, or the two would keep each other alive.
    std::weak_ptr<engine::Group> zooms = within;
    GameScene* s = &scene;
    auto leads = [s, way, first = std::move(first), zooms] {
        // A way to a place this build lacks stays shut: no sound, no music change, no fade.
        if (!s->core.canEnter(way.to)) return;
        if (first) first();
        walk(*s, way, zooms.lock());
    };
    std::shared_ptr<engine::Leaf> area;
    if (link.area)
        area = addHitArea(scene, link.name, *link.area, std::move(leads), within.get());
    else
        area = addHitArea(scene, link.name, link.at, link.size, std::move(leads), within.get());
    scene.markLink(*area, way.to.str());
    return area;
}

void walk(GameScene& scene, const Way& way, const std::shared_ptr<engine::Group>& within) {
    Core& core = scene.core;
    if (way.intoPuzzle) {
        // A second tap on the way in would only switch the music again.
        if (core.changingScene()) return;
        if (const Region* region = scene.region()) core.fadeOutAudio(region->soundtrack);
        core.playAudioPuzzleDelay();
    }
    // The sound goes with the step, in the same handler as the change.
    if (auto sound = walkingSound(way.footsteps); sound.sound) {
        std::string name = sound.sound;
        if (sound.numbered) name += std::to_string(scene.game.engine.ports.random.range(1, 5));
        core.playSoundFXNamed(name, 0, sound.factor);
    }
    switch (way.via) {
        case Via::Fade: core.fadeToScene(way.to); break;
        case Via::SlideLeft: core.slideLeftToScene(way.to); break;
        case Via::SlideRight: core.slideRightToScene(way.to); break;
        case Via::SlideUp: core.slideUpToScene(way.to); break;
        case Via::SlideDown: core.slideDownToScene(way.to); break;
        case Via::Zoom: {
            engine::Vec2 at = way.zoomAt.value_or(engine::Vec2{engine::Stage::centerX(), engine::Stage::centerY()});
            core.zoomFadeToScene(way.to, at.x, at.y,
                                 within ? std::static_pointer_cast<engine::Node>(within) : scene.viewPtr(), way.scale);
            break;
        }
    }
}

void enterPuzzle(GameScene& scene, Way way, const std::shared_ptr<engine::Group>& within) {
    way.intoPuzzle = true;
    walk(scene, way, within);
}

}  // namespace velmorra::game
