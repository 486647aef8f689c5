// The benchmarks' main: runs those the command line names as Google Benchmark's own main
// does, and gives 1 when one of them reported an error (SkipWithError) or an argument was
// not understood, so that a broken benchmark fails its smoke run.
#pragma once

namespace bench {

int RunBenchmarks(int argc, char** argv);

}  // namespace bench
