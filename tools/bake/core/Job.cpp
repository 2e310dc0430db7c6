/*
 * Runs a plan's jobs on a pool of threads, skipping those whose outputs already match their
 * inputs. The constructor links jobs through the paths they share, and `run` then starts workers
 * that take ready jobs, bring them up to date and release the jobs behind them. A ledger file
 * carries the fingerprints from one bake to the next. While workers are alive, the ledger, the
 * queue, the counters and the outcome change under one mutex, and jobs run outside it.
 */
#include "bake/core/Job.h"

#include <fmt/core.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace bake {
namespace {

// For each output on disk, the fingerprint of all that went into it.
using Ledger = std::map<Path, std::size_t>;

// Stands for an output whose job has not completed. It equals the value that a map lookup creates
// for an unknown path, so new outputs count as unfinished too.
constexpr std::size_t kUnfinished = 0;

// A missing ledger reads as an empty one, which puts every job out of date.
Ledger readLedger(const Path& file)
{
    Ledger ledger;
    std::ifstream stream(file);
    std::size_t fingerprint = 0;
    for (Path output; stream >> fingerprint >> output;)
        ledger[output] = fingerprint;
    return ledger;
}

void writeLedger(const Path& file, const Ledger& ledger)
{
    std::ostringstream stream;
    // Paths are streamed in quotes and read back the same way, so those with spaces survive.
    for (const auto& [output, fingerprint] : ledger)
        stream << fingerprint << ' ' << output << '\n';
    writeFile(file, stream.str());
}

std::size_t hashOf(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

class Runner {
public:
    Runner(const Plan& plan, std::string_view toolVersion, const Progress& progress)
        : _jobs(plan.jobs), _ledgerFile(plan.work / "ledger.txt"), _toolHash(hashOf(toolVersion)), _progress(progress),
          _ledger(readLedger(_ledgerFile)), _states(_jobs.size())
    {
        linkJobs();
    }

    Outcome run()
    {
        removeStaleOutputs();
        // A bake that is interrupted must not vouch for the files that it was rewriting.
        Ledger unfinished;
        // All outputs stay listed, so that the next bake can still find and remove those it no
        // longer makes.
        for (const auto& [output, maker] : _makers)
            unfinished[output] = kUnfinished;
        writeLedger(_ledgerFile, unfinished);
        {
            // Leaving this block joins the threads. Only after that may the ledger and the outcome
            // be used without the lock.
            std::vector<std::jthread> workers(std::max(1U, std::thread::hardware_concurrency()));
            for (auto& worker : workers)
                worker = std::jthread([this] { work(); });
        }
        writeLedger(_ledgerFile, _ledger);
        // Jobs in a circle never reach an awaited count of zero, so they are never taken nor
        // counted as finished.
        if (_finished < _jobs.size())
            _outcome.faults.emplace_back("some jobs wait for each other's outputs");
        return _outcome;
    }

private:
    struct State {
        std::vector<std::size_t> followers;
        int awaited = 0;
        bool failed = false;
    };

    // Takes two passes, since an input may be the output of a job further down the list. A job
    // with two inputs from the same maker counts it twice and is listed twice among its followers,
    // so `finish` brings the count back to zero.
    void linkJobs()
    {
        for (std::size_t index = 0; index < _jobs.size(); ++index) {
            for (const auto& output : _jobs[index].outputs) {
                if (const auto [other, isNew] = _makers.emplace(output, index); !isNew)
                    throw Fault(output, "is made by both " + _jobs[other->second].name + " and " + _jobs[index].name);
            }
        }
        for (std::size_t index = 0; index < _jobs.size(); ++index) {
            for (const auto& input : _jobs[index].inputs) {
                if (const auto maker = _makers.find(input); maker != _makers.end()) {
                    _states[maker->second].followers.push_back(index);
                    ++_states[index].awaited;
                }
            }
            if (_states[index].awaited == 0)
                _ready.push_back(index);
        }
    }

    void removeStaleOutputs()
    {
        std::erase_if(_ledger, [this](const auto& entry) {
            const bool isStale = !_makers.contains(entry.first);
            if (isStale)
                remove(entry.first);
            return isStale;
        });
    }

    void work()
    {
        while (const auto index = takeJob()) {
            try {
                // A job marked as failed here waited for one that failed. It is skipped but still
                // finished, so that the jobs behind it are released and marked in turn.
                if (!_states[*index].failed)
                    bringUpToDate(_jobs[*index]);
            } catch (const Fault& fault) {
                fail(*index, fault.what());
            } catch (const std::exception& error) {
                fail(*index, _jobs[*index].name + ": " + error.what());
            }
            finish(*index);
        }
    }

    std::optional<std::size_t> takeJob()
    {
        std::unique_lock lock(_mutex);
        // An empty queue is the end only when nothing is running, since a running job may still
        // release others.
        _changed.wait(lock, [this] { return !_ready.empty() || _running == 0; });
        if (_ready.empty())
            return std::nullopt;
        const std::size_t index = _ready.front();
        _ready.pop_front();
        ++_running;
        return index;
    }

    void bringUpToDate(const Job& job)
    {
        const std::size_t fingerprint = fingerprintOf(job);
        if (isUpToDate(job, fingerprint))
            return;
        // If the job fails, this mark ends up in the ledger and the next bake tries again.
        record(job, kUnfinished);
        for (const auto& output : job.outputs) {
            create_directories(output.parent_path());
            // With the old file gone, the check after the run proves that this run made the
            // output.
            remove(output);
        }
        job.run();
        for (const auto& output : job.outputs) {
            if (!exists(output))
                throw Fault(output, "was not made by " + job.name);
        }
        record(job, fingerprint);

        // Progress is reported under the lock, so calls never overlap. The job itself is not yet
        // in `_finished`, hence the one added.
        const std::scoped_lock lock(_mutex);
        ++_outcome.redone;
        if (_progress)
            _progress(_finished + 1, _jobs.size(), job.name);
    }

    // Hashes the contents of inputs but only their file names, so moving the whole tree redoes
    // nothing. Inputs made by other jobs are complete by now, because this job waited for them. An
    // unreadable input throws, and the job fails.
    std::size_t fingerprintOf(const Job& job) const
    {
        std::string summary = fmt::format("{} {}", _toolHash, hashOf(job.recipe));
        for (const auto& input : job.inputs)
            summary += fmt::format(" {} {}", input.filename().string(), hashOf(readFile(input)));
        return hashOf(summary);
    }

    // A job without outputs has nothing to show for itself and runs each time.
    bool isUpToDate(const Job& job, std::size_t fingerprint)
    {
        const std::scoped_lock lock(_mutex);
        return !job.outputs.empty() && std::ranges::all_of(job.outputs, [&](const Path& output) {
            return _ledger[output] == fingerprint && exists(output);
        });
    }

    void record(const Job& job, std::size_t fingerprint)
    {
        const std::scoped_lock lock(_mutex);
        for (const auto& output : job.outputs)
            _ledger[output] = fingerprint;
    }

    void fail(std::size_t index, const std::string& fault)
    {
        const std::scoped_lock lock(_mutex);
        _states[index].failed = true;
        _outcome.faults.push_back(fault);
    }

    void finish(std::size_t index)
    {
        const std::scoped_lock lock(_mutex);
        for (const std::size_t follower : _states[index].followers) {
            _states[follower].failed |= _states[index].failed;
            // Followers go to the front, so a chain that was begun is carried on before other jobs
            // are started.
            if (--_states[follower].awaited == 0)
                _ready.push_front(follower);
        }
        --_running;
        ++_finished;
        // Wakes all workers, as several jobs may have become ready, or none may be left and all
        // must quit.
        _changed.notify_all();
    }

    const std::vector<Job>& _jobs;
    // Members are initialised in the order of their declaration, and reading `_ledger` needs this
    // path.
    const Path _ledgerFile;
    const std::size_t _toolHash;
    const Progress& _progress;
    std::map<Path, std::size_t> _makers;

    std::mutex _mutex; // guards all below
    std::condition_variable _changed;
    Ledger _ledger;
    std::vector<State> _states;
    std::deque<std::size_t> _ready;
    std::size_t _running = 0;
    std::size_t _finished = 0;
    Outcome _outcome;
};

} // namespace

void Plan::addCopy(const Path& source, const Path& resource)
{
    const Path output = resources / resource;
    // The lambda runs long after this call has returned, so it holds copies of both paths.
    add({resource.string(), {source}, {output}, [=] { writeFile(output, readFile(source)); }});
}

Outcome runPlan(const Plan& plan, std::string_view toolVersion, const Progress& progress)
{
    return Runner(plan, toolVersion, progress).run();
}

} // namespace bake
