// The summary every benchmark of this folder prints: per company size, the time of a plain
// baseline (one query, one copy, one insert) beside the time of the work measured, their ratio
// and how each grew from the size before.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

// The generated companies of a run, one per size, each made when first asked for; main
// clears them before the program's statics go.
template <class Company>
class Companies {
public:
    Company& operator()(int employees) {
        std::unique_ptr<Company>& c = made_[employees];
        if (!c) c = std::make_unique<Company>(employees);
        return *c;
    }
    void clear() { made_.clear(); }

private:
    std::map<int, std::unique_ptr<Company>> made_;
};

// Collects the real time of every run, by size, as baseline or work.
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    explicit ComparisonReporter(std::string baselinePrefix)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular), baselinePrefix_(std::move(baselinePrefix)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            const int size = std::stoi(name.substr(name.find('/') + 1));
            (name.rfind(baselinePrefix_, 0) == 0 ? baseline : work)[size] = r.GetAdjustedRealTime();
        }
    }
    std::map<int, double> baseline, work;

private:
    std::string baselinePrefix_;
};

// Runs the benchmarks named on the command line (all by default) and prints the summary; the
// baseline's benchmark names start with baselinePrefix.
inline void runComparison(int* argc, char** argv, const char* baselinePrefix, const char* baselineName,
                          const char* workName) {
    benchmark::Initialize(argc, argv);
    ComparisonReporter reporter(baselinePrefix);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string baselineMs = std::string(baselineName) + " ms", workMs = std::string(workName) + " ms";
    const std::string baselineGrew = std::string(baselineName) + " grew", workGrew = std::string(workName) + " grew";
    std::printf("\n%10s %12s %12s %8s %12s %12s\n", "employees", baselineMs.c_str(), workMs.c_str(), "ratio",
                baselineGrew.c_str(), workGrew.c_str());
    int previous = 0;
    for (const auto& [size, ms] : reporter.work) {
        const double baseMs = reporter.baseline[size];
        std::printf("%10d %12.2f %12.2f %8.2f", size, baseMs, ms, ms / baseMs);
        if (previous)
            std::printf(" %11.1fx %11.1fx", baseMs / reporter.baseline[previous], ms / reporter.work[previous]);
        std::printf("\n");
        previous = size;
    }
    benchmark::Shutdown();
}

// The process's peak resident size so far, in megabytes (VmHWM of /proc/self/status); 0 where
// the system does not say.
inline double peakResidentMegabytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes / 1024;
}

}  // namespace bench
