#pragma once
// Named scenes and the changes between them. Each visit builds a scene afresh and throws it away
// when it is left, together with every timer, tween and listener started under its owner id.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/node.hpp"
#include "engine/stage.hpp"
#include "engine/timers.hpp"
#include "engine/tweens.hpp"

namespace velmorra::engine {

using ParamValue = std::variant<bool, double, std::string>;
using Params = std::map<std::string, ParamValue>;

enum class Phase { Will, Did };

enum class Effect { None, Fade, CrossFade, SlideLeft, SlideRight, SlideUp, SlideDown, Zoom };

struct Change {
    Effect effect = Effect::None;
    Millis time = 500;
    Params params;
};

class Scene {
public:
    virtual ~Scene() = default;
    // Everything the scene shows hangs from here.
    [[nodiscard]] Group& view() { return *view_; }
    [[nodiscard]] const std::shared_ptr<Group>& viewPtr() const { return view_; }
    [[nodiscard]] OwnerId visit() const { return visit_; }
    [[nodiscard]] const std::string& sceneName() const { return name_; }

    virtual void create(const Params&) {}
    virtual void show(Phase, const Params&) {}
    virtual void hide(Phase) {}
    virtual void destroy() {}

private:
    friend class SceneManager;
    std::shared_ptr<Group> view_ = std::make_shared<Group>();
    OwnerId visit_ = kNoOwner;
    std::string name_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
public:
    struct Hooks {
        std::function<Millis()> now;
        // Ends everything a visit started (its timers, tweens, listeners).
        std::function<void(OwnerId)> endVisit;
        std::function<void(const std::string&)> log;
    };

    SceneManager(Stage& stage, Tweens& tweens, Hooks hooks);
    ~SceneManager();

    void add(const std::string& name, SceneFactory factory);
    // Takes a scene out of the table, as a build without it would be; the one shown stays.
    void remove(const std::string& name) { factories_.erase(name); }
    [[nodiscard]] bool has(const std::string& name) const { return factories_.contains(name); }

    // Changes scene; a change asked for while one runs ends the running one first. The phases:
    // new create, new show "will", old hide "will", the effect, old hide "did", new show "did".
    // A visit's timers, tweens and listeners end as its hide "will" begins (what that handler
    // starts, such as a fade of its own, plays until hide "did"). Asked for from inside create,
    // show or hide, the change follows once that is done. A scene whose create or show "will"
    // throws is not entered: the one shown stays.
    bool gotoScene(const std::string& name, Change change = {});
    bool showOverlay(const std::string& name, Change change = {}, bool modal = true);
    void hideOverlay(Change change = {});

    [[nodiscard]] std::string currentName() const { return current_ ? current_->name_ : std::string{}; }
    [[nodiscard]] std::string overlayName() const { return overlay_ ? overlay_->name_ : std::string{}; }
    [[nodiscard]] Scene* current() const { return current_.get(); }
    [[nodiscard]] Scene* overlay() const { return overlay_.get(); }
    [[nodiscard]] bool changing() const { return transition_.active; }

    // Values shared by every scene.
    void setVariable(const std::string& key, ParamValue value) { variables_[key] = std::move(value); }
    [[nodiscard]] std::optional<ParamValue> variable(const std::string& key) const;

    // The layer the scenes are drawn in; what the game puts above it lies over every scene.
    [[nodiscard]] Group& layer() { return *layer_; }
    [[nodiscard]] Group& overlayLayer() { return *overlayLayer_; }

    // Frees scenes that were left, and ends a change whose tweens were cancelled from outside.
    // Called by the loop between events, never during one.
    void collect();

private:
    struct Transition {
        bool active = false;
        std::vector<TweenId> tweens;
        std::function<void()> finish;
    };

    std::unique_ptr<Scene> make(const std::string& name);
    void runChange(std::unique_ptr<Scene> next, const Change& change);
    void finishTransition();
    // A change asked for from inside scene code, once nothing else is under way.
    void runPending();
    void finishOverlayEntering();
    void finishOverlayLeaving();
    void retire(std::unique_ptr<Scene> scene);
    OwnerId newVisit() { return nextVisit_++; }

    Stage& stage_;
    Tweens& tweens_;
    Hooks hooks_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, ParamValue> variables_;
    std::shared_ptr<Group> layer_;
    std::shared_ptr<Group> overlayLayer_;
    std::shared_ptr<RectShape> blocker_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> leaving_;
    std::unique_ptr<Scene> overlay_;
    std::unique_ptr<Scene> overlayLeaving_;   // fading out
    std::function<void()> overlayDid_;        // its show "did", while it fades in
    std::vector<std::unique_ptr<Scene>> retired_;
    Transition transition_;
    OwnerId nextVisit_ = 1'000'000;
    int depth_ = 0;
    std::optional<std::pair<std::string, Change>> pending_;
};

}  // namespace velmorra::engine
