// quarnsoft-cli on its built-in simulator, as a technician runs it: the wall
// time of each command from the process's start to its exit (the median of
// ten runs of the real executable), beside its floor: the same command run
// in this process on a clock that never waits, whose clock time at the end is
// what the protocol's own waits add up to (receive and conversation ticks,
// the sensor's replies, the identity cycle, the last frames before closing).
//
//   BM_Command/identify, /read, /set, /apply
//     median_ms   wall time from start to exit, median of 10
//     floor_ms    the protocol's own waits
//     target_ms   the figure the command is held to

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/D2xxDriver.h"
#include "platform/RealTimeRunner.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedBus.h"

extern char** environ;

namespace quarn::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Real time that passes only when slept: the floor run never waits.
class InstantTime final : public RealTime {
  public:
    std::int64_t nowMs() override { return nowMs_; }
    void sleepUntilMs(std::int64_t timeMs) override { nowMs_ = std::max(nowMs_, timeMs); }

  private:
    std::int64_t nowMs_ = 0;
};

struct CommandCase {
    const char* name;
    std::vector<std::string> words;  // after "--driver simulate"
    double targetMs;
};

// A folder with the string table and a file to apply whose every value
// differs from what the simulated sensor holds.
class BenchFolder {
  public:
    BenchFolder() {
        directory_ =
            std::filesystem::temp_directory_path() /
            ("quarn-bench-cli-" + std::to_string(SteadyClock::now().time_since_epoch().count()));
        std::filesystem::create_directories(directory_);
        std::filesystem::copy_file(QUARN_STRING_TABLE_SOURCE, directory_ / "StringTable.txt");
        std::ofstream(applyFile()) << R"({"format": "quarnsoft-parameters", "version": 1,
  "parameters": {"sensitivity": 8, "relay_on_time_s": 3.0, "reaction_speed": "fast",
                 "mains_filter": "60Hz", "high_traffic": true, "installation_height_m": 3.50}}
)";
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string directory() const { return directory_.string(); }
    std::string applyFile() const { return (directory_ / "apply.json").string(); }

  private:
    std::filesystem::path directory_;
};

std::vector<CommandCase> commandCases(const BenchFolder& folder) {
    return {
        {"identify", {"identify"}, 300},
        {"read", {"read"}, 500},
        {"set", {"set", "sensitivity=7"}, 1200},
        {"apply", {"apply", folder.applyFile()}, 1200},
    };
}

// The protocol's own waits: the command in this process on instant time.
double floorMs(const CommandCase& command, const BenchFolder& folder, int& status) {
    VirtualClock clock;
    InstantTime instant;
    sim::SimulatedBus bus{clock};
    bus.plugAdapter("QuarnProg").attachDevice(sim::DeviceConfig{});
    std::vector<const char*> words{"quarnsoft-cli", "--driver", "simulate"};
    for (const std::string& word : command.words) {
        words.push_back(word.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const cli::ProgramContext context{
        clock,
        instant,
        [&bus](backend::DriverChoice, std::string&) -> D2xxDriver* { return &bus; },
        folder.directory(),
        [] { return std::chrono::system_clock::now(); },
        nullptr,
        out,
        err};
    status = cli::runProgram(static_cast<int>(words.size()), words.data(), context);
    return static_cast<double>(clock.nowMs());
}

// One run of the real executable, from spawning it to its exit; negative
// when it did not run or did not succeed.
double wallMs(const CommandCase& command) {
    std::vector<std::string> words{QUARN_CLI_EXECUTABLE, "--driver", "simulate"};
    words.insert(words.end(), command.words.begin(), command.words.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const SteadyClock::time_point start = SteadyClock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double elapsed =
        std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

void BM_Command(benchmark::State& state) {
    const BenchFolder folder;
    const CommandCase command = commandCases(folder)[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(command.name);
    int status = -1;
    const double floor = floorMs(command, folder, status);
    if (status != kExitDone) {
        state.SkipWithError("the command failed on instant time");
        return;
    }
    std::vector<double> walls;
    for (auto _ : state) {
        const double wall = wallMs(command);
        if (wall < 0) {
            state.SkipWithError("the executable failed");
            return;
        }
        walls.push_back(wall);
        state.SetIterationTime(wall / 1000.0);
    }
    std::sort(walls.begin(), walls.end());
    const double median = (walls[(walls.size() - 1) / 2] + walls[walls.size() / 2]) / 2;
    state.counters["median_ms"] = median;
    state.counters["floor_ms"] = floor;
    state.counters["target_ms"] = command.targetMs;
}
BENCHMARK(BM_Command)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarn::bench

BENCHMARK_MAIN();
