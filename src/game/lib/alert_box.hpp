#pragma once
// An alert the game draws itself, with its own text, so that every language's
// letters show (the system's box cannot shape every script). It stands over
// everything, the heads-up display too, on a dimmed backdrop that takes every
// touch; while it is open it takes every key as well. Return presses its action
// button and escape or back its cancel button, each as the caller names them.
// An alert opened while another is up waits behind it.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/controls.hpp"
#include "engine/engine.hpp"

namespace velmorra::game {

class AlertBox {
public:
    struct Request {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        int returnButton = 0;           // from 1; 0: return does nothing
        int escapeButton = 0;           // from 1; 0: escape and back do nothing
        std::function<void(int)> done;  // hears the button pressed, from 1
    };

    AlertBox(engine::Engine& engine, std::string font);
    ~AlertBox();
    AlertBox(const AlertBox&) = delete;
    AlertBox& operator=(const AlertBox&) = delete;

    void open(Request request);
    [[nodiscard]] bool isOpen() const { return view_ != nullptr; }
    // The buttons of the alert in view, front-most first; empty when none is
    // open.
    [[nodiscard]] std::vector<std::string> buttons() const;
    // Presses button n (from 1) of the alert in view; false when there is none or
    // no such button.
    bool press(int n);
    // The title of the alert in view; empty when none is open.
    [[nodiscard]] std::string title() const;
    [[nodiscard]] engine::Group* view() const { return view_.get(); }

private:
    void show();
    void close(int button);

    engine::Engine& engine_;
    std::string font_;
    std::deque<Request> waiting_;
    std::shared_ptr<engine::Group> view_;
    std::vector<std::shared_ptr<engine::Button>> buttons_;
    std::optional<engine::ListenerId> keys_;
};

}  // namespace velmorra::game
