#pragma once
// An item found as two halves lying in two places. The half taken first enters the satchel as
// itself; the half taken second enters as the whole item, and the first half leaves the satchel
// as it does. So the whole item never enters while only one half has been taken.

#include <string>

namespace velmorra::game::puzzles {

class MergedHalves {
public:
    struct Names {
        std::string half;      // the half lying here
        std::string other;     // the half lying in the other place
        std::string merged;    // the whole item
    };

    // Chosen as the place is built, from whether the other half has been taken, and kept for the
    // whole visit: the name the lying half bears.
    MergedHalves(Names names, bool otherTaken);

    [[nodiscard]] const std::string& bears() const { return bears_; }

    // What taking the lying half does to the satchel: the item to take out first (empty: none),
    // then the item to put in.
    struct Take {
        std::string removeFirst;
        std::string add;
    };
    [[nodiscard]] Take take(bool otherTakenNow) const;

private:
    Names names_;
    std::string bears_;
};

}  // namespace velmorra::game::puzzles
