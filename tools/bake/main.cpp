/*
 * Parses the command line and then either draws previews of single SVG files or bakes everything.
 * For a bake, each step adds its jobs to one shared plan, runPlan carries them out, and the faults
 * it returns are printed before the summary. The exit code is a failure if a job left a fault or
 * an exception reached main, such as one thrown while the plan was still being made.
 */
#include "bake/steps/Steps.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <chrono>
#include <cstdio>

namespace {

using namespace bake;

constexpr std::array kSteps{
    addPictureJobs, addFontJobs, addParticleJobs, addWordJobs, addSoundJobs, addSkeletonJobs,
};

// Prints a line for about every twentieth of the work.
Progress progressPrinter()
{
    // Prints only when the twentieth reached differs from the last one shown. With 200 jobs that
    // is at 10, 20 and so on; with 6 jobs the values are 3, 6, 10, 13, 16 and 20, so each job gets
    // a line.
    return [shown = std::size_t{0}](std::size_t finished, std::size_t total, const std::string& name) mutable {
        constexpr std::size_t kLines = 20;
        const std::size_t reached = finished * kLines / total;
        if (std::exchange(shown, reached) == reached)
            return;
        fmt::print("[{}/{}] Baking {}\n", finished, total, name);
        std::fflush(stdout);
    };
}

int bakeAll(Plan& plan)
{
    const auto start = std::chrono::steady_clock::now();
    for (const auto addJobs : kSteps)
        addJobs(plan);
    const Outcome outcome = runPlan(plan, readFile("/proc/self/exe"), progressPrinter());
    for (const auto& fault : outcome.faults)
        fmt::print(stderr, "error: {}\n", fault);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    fmt::print("Baked {} of {} jobs in {:.1f} s\n", outcome.redone, plan.jobs.size(), elapsed.count());
    return outcome.faults.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int run(int argc, char** argv)
{
    Plan plan{"assets", "build/Resources", "build/bake-work"};
    Path previewFolder;
    std::vector<Path> sources;
    double scale = 1;

    CLI::App options("Turns the sources in assets/ into the game's resources.");
    options.add_option("--assets", plan.assets, "The sources")->capture_default_str();
    options.add_option("--out", plan.resources, "Where the resources go")->capture_default_str();
    options.add_option("--work", plan.work, "Where the bake keeps its own files")->capture_default_str();
    auto* preview = options.add_option("--preview", previewFolder, "Only draw the given SVG files, into this folder");
    options.add_option("--scale", scale, "The preview's magnification")->check(CLI::PositiveNumber)->needs(preview);
    options.add_option("sources", sources, "The SVG files to preview")->needs(preview);
    CLI11_PARSE(options, argc, argv);

    if (!is_directory(plan.assets))
        throw Fault(plan.assets, "is not a folder");
    if (*preview) {
        previewPictures(plan.assets, sources, previewFolder, scale);
        return EXIT_SUCCESS;
    }
    // weakly_canonical accepts folders that do not exist yet, as the output and work folders may
    // not before the first bake.
    for (Path* folder : {&plan.assets, &plan.resources, &plan.work})
        *folder = weakly_canonical(absolute(*folder));
    return bakeAll(plan);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
