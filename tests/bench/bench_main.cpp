/*
 * Passes the command line straight to RunBenchmarks, whose result becomes the exit status.
 */
#include "tests/bench/bench_main.h"

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv);
}
