#include <benchmark/benchmark.h>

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
    explicit ErrorNoting(bool& failed) : failed_(failed) {}
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        for (const auto& run : runs) failed_ = failed_ || run.error_occurred;
        Base::ReportRuns(runs);
    }

private:
    bool& failed_;
};

std::string FormatOf(int argc, char** argv) {
    std::string format = "console";
    const std::string flag = "--benchmark_format=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(flag, 0) == 0) format = arg.substr(flag.size());
    }
    return format;
}

}  // namespace

int RunBenchmarks(int argc, char** argv) {
    const std::string format = FormatOf(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bool failed = false;
    if (format == "json") {
        ErrorNoting<benchmark::JSONReporter> reporter(failed);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        ErrorNoting<benchmark::ConsoleReporter> reporter(failed);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    benchmark::Shutdown();
    return failed ? 1 : 0;
}

}  // namespace bench
