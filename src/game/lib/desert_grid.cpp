#include "game/lib/desert_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace velmorra::game::desert {
namespace {

bool isWhole(double value) {
    return std::isfinite(value) && std::floor(value) == value && std::abs(value) <= kFarthest;
}

bool isGridCell(double row, double column) { return isWhole(row) && isWhole(column) && row >= 1; }

Cell cellOf(const std::vector<double>& record) { return {static_cast<int>(record[0]), static_cast<int>(record[1])}; }

bool isSoundRecord(const std::vector<double>& record) {
    if (record.size() != 3 || !isGridCell(record[0], record[1])) return false;
    if (!specialScene(cellOf(record)).empty()) return false;
    return isWhole(record[2]) && record[2] >= 1 && record[2] <= kCellPictures;
}

long distanceFromStart(const std::vector<double>& record) {
    const Cell c = cellOf(record);
    return std::labs(static_cast<long>(c.row) - kStartCell.row) +
           std::labs(static_cast<long>(c.column) - kStartCell.column);
}

// Drops the records farthest from the start (the oldest of equals first) until the list is within
// the bound, keeping the order of the rest. One pass however long the list: a saved list of a
// million records is cut as quickly as one just past the bound.
void keepWithinBound(Settings::NumberRows& records) {
    if (records.size() <= kCellsKept) return;
    std::vector<std::size_t> order(records.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<long> distance(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) distance[i] = distanceFromStart(records[i]);
    // Kept first: the nearest, and of equals the newest.
    auto kept = [&](std::size_t a, std::size_t b) {
        return distance[a] != distance[b] ? distance[a] < distance[b] : a > b;
    };
    std::nth_element(order.begin(), order.begin() + static_cast<long>(kCellsKept), order.end(), kept);
    std::vector<bool> keep(records.size(), false);
    for (std::size_t i = 0; i < kCellsKept; ++i) keep[order[i]] = true;
    Settings::NumberRows within;
    within.reserve(kCellsKept);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (keep[i]) within.push_back(std::move(records[i]));
    records = std::move(within);
}

}  // namespace

std::string_view specialScene(Cell cell) {
    if (cell == kOasisCell) return "scenes.desert_oasis";
    if (cell == kCanyonGateCell) return "scenes.desert_canyon_gate";
    return {};
}

bool mend(Settings& settings) {
    bool changed = false;
    const auto& at = settings.desertLocation;
    if (at.size() != 2 || !isGridCell(at[0], at[1])) {
        settings.desertLocation = {kStartCell.row, kStartCell.column};
        changed = true;
    }
    auto& records = settings.desertScenes;
    const auto before = records.size();
    std::erase_if(records, [](const auto& record) { return !isSoundRecord(record); });
    keepWithinBound(records);
    // The game never loses the start cell's record: a list without it lost it to damage, and the
    // start shows its picture 1 again.
    if (pictureOf(settings, kStartCell) == 0) {
        records.insert(records.begin(), {1.0 * kStartCell.row, 1.0 * kStartCell.column, 1});
        keepWithinBound(records);
        changed = true;
    }
    return changed || records.size() != before;
}

Cell location(const Settings& settings) {
    return {static_cast<int>(settings.desertLocation.at(0)), static_cast<int>(settings.desertLocation.at(1))};
}

int pictureOf(const Settings& settings, Cell cell) {
    // The last record of a cell is its picture.
    for (auto it = settings.desertScenes.rbegin(); it != settings.desertScenes.rend(); ++it)
        if (cellOf(*it) == cell) return static_cast<int>((*it)[2]);
    return 0;
}

Picture pictureHere(Settings& settings, engine::Random& random) {
    const bool mended = mend(settings);
    const Cell here = location(settings);
    if (int own = pictureOf(settings, here); own != 0) return {own, mended};
    const std::vector<int> taken{
        pictureOf(settings, {here.row + 1, here.column}), pictureOf(settings, {here.row - 1, here.column}),
        pictureOf(settings, {here.row, here.column + 1}), pictureOf(settings, {here.row, here.column - 1})};
    // Picking from the pool and dropping a neighbour's picture each time it comes up, at most four
    // times, is an even pick among the pictures no neighbour has.
    std::vector<int> pool;
    for (int n = 1; n <= kCellPictures; ++n)
        if (std::find(taken.begin(), taken.end(), n) == taken.end()) pool.push_back(n);
    const int picture = pool.at(static_cast<std::size_t>(random.range(0, static_cast<int>(pool.size()) - 1)));
    settings.desertScenes.push_back({1.0 * here.row, 1.0 * here.column, 1.0 * picture});
    keepWithinBound(settings.desertScenes);
    return {picture, true};
}

Move move(Settings& settings, Direction direction) {
    mend(settings);
    Cell to = location(settings);
    Transition transition = Transition::Fade;
    switch (direction) {
        case Direction::Up: ++to.row; break;
        case Direction::Down: --to.row; break;
        case Direction::Left:
            --to.column;
            transition = Transition::SlideRight;
            break;
        case Direction::Right:
            ++to.column;
            transition = Transition::SlideLeft;
            break;
    }
    if (to.row < 1)
        return {.scene = "scenes.desert_entrance",
                .transition = Transition::Fade,
                .musicToMain = true,
                .hideDesertButtons = true};
    settings.desertLocation = {1.0 * to.row, 1.0 * to.column};
    if (auto special = specialScene(to); !special.empty())
        return {
            .scene = std::string{special}, .transition = transition, .save = true, .musicToMain = true, .flash = true};
    // The scene manager does not change to the scene already showing, so the twins take turns.
    const auto twin = settings.currentScene == kCellScene1 ? kCellScene2 : kCellScene1;
    return {.scene = std::string{twin}, .transition = transition, .save = true};
}

}  // namespace velmorra::game::desert
