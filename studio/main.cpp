// velmorra-studio: makes the stand-in pictures and sounds the game loads, from the descriptions in
// studio/data/, into an asset directory. Every description is read and checked before any file is
// written; only files whose description changed are made again.

#include <chrono>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "catalogue.hpp"
#include "run.hpp"

#ifndef VELMORRA_STUDIO_DATA
// A build can define this itself. The fallback is a relative path, so it resolves against the
// directory the program is started from.
#define VELMORRA_STUDIO_DATA "studio/data"
#endif

// Reads the options, plans the whole asset list from the descriptions, and hands it to run, whose
// report becomes the summary and the exit status. A DescriptionError ends the program before run
// is called, and --check stops at the same point with 0. The status is 1 when a description is
// bad, run throws, a file failed, or --only matched nothing.
int main(int argc, char** argv) {
    using namespace velmorra::studio;
    CLI::App app{"Makes Velmorra's stand-in assets from the studio's descriptions"};
    std::string out, only, data = VELMORRA_STUDIO_DATA;
    // hardware_concurrency may return 0 when the count is unknown; the floor keeps the default at
    // one job.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool quiet = false, check = false;
    app.add_option("--out", out, "The asset directory to fill")->required();
    app.add_option("--only", only, "Make only the assets whose path or name matches this glob");
    app.add_option("--data", data, "The directory of description files (*.txt)")->capture_default_str();
    app.add_option("--jobs,-j", jobs, "Files made at once")->capture_default_str();
    app.add_flag("--check", check, "Read and check the descriptions, write nothing");
    app.add_flag("--quiet,-q", quiet, "Print only the summary");
    CLI11_PARSE(app, argc, argv);

    auto started = std::chrono::steady_clock::now();
    std::vector<Asset> assets;
    try {
        assets = standard_kinds().plan(read_records_dir(data));
    } catch (const DescriptionError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    if (check) {
        std::cout << fmt::format("studio: {} assets described, all well\n", assets.size());
        return 0;
    }

    RunOptions options;
    options.out = out;
    options.only = only;
    options.jobs = jobs;
    // A null log silences run's own output only: failures and the summary are printed below either
    // way.
    options.log = quiet ? nullptr : &std::cout;
    RunReport report;
    try {
        report = run(assets, options);
    } catch (const std::exception& e) {
        std::cerr << "velmorra-studio: " << e.what() << '\n';
        return 1;
    }
    for (const auto& f : report.failures) std::cerr << f << '\n';
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << fmt::format("studio: {} files, {} made, {} unchanged, {} removed, {} failed ({:.2f} s)\n",
                             report.selected, report.written, report.unchanged, report.removed,
                             report.failures.size(), seconds);
    // A glob that selects nothing counts as an error, so a mistyped --only does not pass for
    // success in a script.
    if (report.selected == 0 && !only.empty()) {
        std::cerr << fmt::format("velmorra-studio: nothing matches '{}'\n", only);
        return 1;
    }
    return report.failures.empty() ? 0 : 1;
}
