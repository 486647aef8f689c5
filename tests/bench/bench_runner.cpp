#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/bench/bench_main.h"

namespace bench {
namespace {

// The display reporter the format flag asks for (console, or json), noting every run that
// ended in an error.
template <class Base>
class ErrorNoting : public Base {
public:
    template <class... Options>
    explicit ErrorNoting(bool& failed, Options... options) : Base(options...), failed_(failed) {}
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        for (const auto& run : runs) failed_ = failed_ || run.error_occurred;
        Base::ReportRuns(runs);
    }

private:
    bool& failed_;
};

// The value of --NAME=VALUE on the command line, or the fallback.
std::string FlagOf(int argc, char** argv, const std::string& name, const std::string& fallback) {
    std::string value = fallback;
    const std::string flag = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) == 0) value = arg.substr(flag.size());
    }
    return value;
}

bool Yes(const std::string& value) {
    return value == "true" || value == "yes" || value == "1";
}

// The console's look as the library's own main sets it from the flags: colour when asked
// or, by default, on a terminal; counters in columns when asked.
benchmark::ConsoleReporter::OutputOptions ConsoleLook(int argc, char** argv) {
    const std::string color = FlagOf(argc, argv, "benchmark_color", "auto");
    const bool colour = color == "auto" ? ::isatty(STDOUT_FILENO) != 0 : Yes(color);
    const bool tabular = Yes(FlagOf(argc, argv, "benchmark_counters_tabular", "false"));
    int look = benchmark::ConsoleReporter::OO_None;
    if (colour) look |= benchmark::ConsoleReporter::OO_Color;
    if (tabular) look |= benchmark::ConsoleReporter::OO_Tabular;
    return static_cast<benchmark::ConsoleReporter::OutputOptions>(look);
}

// The plain loop that scripts/bench.sh judges the time bounds against, in every
// benchmark program: each pass sorts the same 4,096 numbers, ordinary work of integers,
// branches and memory in the caches, none of the game's code. It is measured in the same
// run as the benchmark it is the reference of, interleaved with it, so a figure over
// the loop's time moves with the game's code and little with the machine's speed of
// the day.
void BM_PlainLoop(benchmark::State& state) {
    std::vector<std::uint32_t> numbers(4096), work;
    std::uint32_t x = 12345;
    for (auto& n : numbers) n = x = x * 1664525u + 1013904223u;
    for (auto _ : state) {
        work = numbers;
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int RunBenchmarks(int argc, char** argv) {
    const std::string format = FlagOf(argc, argv, "benchmark_format", "console");
    const auto look = ConsoleLook(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bool failed = false;
    if (format == "json") {
        ErrorNoting<benchmark::JSONReporter> reporter(failed);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        ErrorNoting<benchmark::ConsoleReporter> reporter(failed, look);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return failed ? 1 : 0;
}

}  // namespace bench
