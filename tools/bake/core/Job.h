#pragma once

#include "bake/core/Io.h"

#include <functional>

namespace bake {

// One piece of work. It is redone when its inputs, its recipe or the bake itself have changed, or an output is gone.
struct Job {
    std::string name;          // unique; shown as progress
    std::vector<Path> inputs;  // an input that is another job's output makes this job wait for that one
    std::vector<Path> outputs; // their folders exist by the time `run` is called
    std::function<void()> run; // called on any thread, alongside other jobs
    std::string recipe;        // whatever else the outputs depend on
};

// The folders of a bake, and all that is to be done in it.
struct Plan {
    Path assets;
    Path resources;
    Path work; // for files between jobs, and the record of what has been done
    std::vector<Job> jobs;

    void add(Job job) { jobs.push_back(std::move(job)); }
    void addCopy(const Path& source, const Path& resource);
};

struct Outcome {
    int redone = 0;
    std::vector<std::string> faults;
};

using Progress = std::function<void(std::size_t finished, std::size_t total, const std::string& jobName)>;

// Runs the jobs that are out of date, in parallel, and removes what earlier bakes made and this one does not.
// A job that fails stops only those that wait for it. A new `toolVersion` puts every job out of date.
Outcome runPlan(const Plan& plan, std::string_view toolVersion, const Progress& progress = {});

} // namespace bake
