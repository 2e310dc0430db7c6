/*
 * Tunes the allocator before running the registered benchmarks, and exits with 1 on an
 * unrecognized argument.
 */
#include "engine/platform/Allocator.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    engine::tuneAllocator();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
