#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Seconds = std::chrono::duration<double>;

template <class Work>
Seconds timeOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

// The times of many runs of one piece of work. The targets speak of percentiles, where the library gives only a mean.
class Timings {
public:
    template <class Work>
    Seconds measure(Work&& work)
    {
        return _times.emplace_back(timeOf(work));
    }
    Seconds add(Seconds time) { return _times.emplace_back(time); }

    double firstMs() const { return millisecondsOf(_times.front()); }
    double medianMs() const { return percentileMs(50); }
    double slowestMs() const { return percentileMs(100); }

    double percentileMs(std::size_t percent) const
    {
        std::vector<Seconds> sorted = _times;
        std::ranges::sort(sorted);
        return millisecondsOf(sorted[(sorted.size() - 1) * percent / 100]);
    }

private:
    static double millisecondsOf(Seconds time) { return std::chrono::duration<double, std::milli>(time).count(); }

    std::vector<Seconds> _times;
};

// For a benchmark that times its own iterations, so that what leads up to each of them does not count.
template <int kIterations>
void selfTimed(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);
}

} // namespace bench
