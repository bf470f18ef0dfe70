#pragma once
// The scripted driver: the real game on a virtual clock, with no display, no sound card and no
// network, played by commands read a line at a time.

#include <iosfwd>
#include <memory>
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

private:
    struct Session;
    bool command(const std::string& line, std::ostream& out, std::string& error);
    bool expect(const std::vector<std::string>& words, const std::string& line, std::string& error);
    void startSession();

    DriverOptions options_;
    std::string tempDocuments_;
    std::unique_ptr<Session> session_;
};

}  // namespace velmorra::drive
