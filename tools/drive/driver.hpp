#pragma once
// The scripted driver: the real game on a virtual clock, with no display, no sound card and no
// network, played by commands read a line at a time.

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velmorra::drive {

struct DriverOptions {
    std::string documents;     // empty: a fresh temporary folder
    std::string assets;        // the built assets
    int width = 1024;
    int height = 768;
    int store = 2;
    bool desktop = false;
    bool skipIntro = false;
    std::string locale = "en-US";
    unsigned seed = 1;
    bool share = true;
    // The visit of every scene also fails on words that do not fit their box (see fit.hpp).
    bool checkFit = false;
    // When the game quits, start it again on the same documents and go on with the script.
    bool restartOnQuit = false;
    // A notice server on this machine ("http://127.0.0.1:PORT"): the game asks it over the real
    // network, and waits then keep pace with real time so that its answers can come. Empty: offline.
    std::string noticeServer;
};

// Whether an address is one the driver may send the game to: plain http to 127.0.0.1 and a port.
[[nodiscard]] bool isLocalNoticeServer(const std::string& address);

// What a player could see and reach at this moment, for a script that chooses as it goes.
struct Look {
    struct Area {
        std::string name;
        double x = 0, y = 0, width = 0, height = 0;  // centre and size on the stage
    };
    std::string scene;
    std::vector<Area> areas;              // what takes touches now, back to front
    std::vector<int> alertButtons;        // the number of buttons of each open alert, oldest first
    double left = 0, top = 0, right = 0, bottom = 0;  // the part of the stage the window shows
    bool changing = false;                // a change of scene is under way
    bool covered = false;                 // a fade covers the scene, wholly or in part
};

class Driver {
public:
    explicit Driver(DriverOptions options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Plays a script; answers the exit code (0 when every command held, 1 at the first that did not).
    int run(std::istream& script, std::ostream& out);
    // Visits every scene and screen the build has, from a new game, and writes each one's touch
    // areas as `<background>.json` in `dir`, for the studio to draw. Answers 1 if any of them asked
    // for a picture, sound or text that does not exist (each is listed on `out`), 2 if it could not write.
    int writeFeatures(const std::string& dir, std::ostream& out);

    // One command, as a line of a script would give it; false with the reason in `error`.
    bool play(const std::string& line, std::ostream& out, std::string& error);
    [[nodiscard]] Look look();
    // The scenes of the build that `goto` can reach, in the order of the names table.
    [[nodiscard]] std::vector<std::string> builtScenes();

private:
    struct Session;
    bool command(const std::string& line, std::ostream& out, std::string& error);
    bool expect(const std::vector<std::string>& words, const std::string& line, std::string& error);
    void startSession();
    // With --check-fit: every text the message bar holds in English it holds in the current language.
    bool messagesFit(std::ostream& out);
    // With --check-fit: every hint of the current language fits the hint dialog.
    bool hintsFit(std::ostream& out);
    // With --check-fit: the overlays the scene changes open, and every tooltip, over a place, each
    // with its texts measured against their boxes.
    bool overlaysAndTooltipsFit(std::ostream& out);
    // With --check-fit: every visible text fits its box; each fault is written once, with `where`.
    bool textsFit(const std::string& where, std::ostream& out);
    std::set<std::string> fitReported_;
    std::set<std::string> shownOnScreens_;  // keys and words of the texts the visit saw on its screens
    // The `check` command: what must hold after any event, whatever was touched.
    bool check(const std::vector<std::string>& words, std::string& error);

    DriverOptions options_;
    std::string tempDocuments_;
    std::unique_ptr<Session> session_;
};

}  // namespace velmorra::drive
