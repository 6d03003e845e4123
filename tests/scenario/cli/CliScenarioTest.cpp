// quarnsoft-cli run in-process on the simulated bus, on a virtual clock that
// never waits: each command and each exit status, with the frames the
// programmer received.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/SetArguments.h"
#include "link/Commands.h"
#include "paramfile/ParameterFile.h"
#include "platform/RealTimeRunner.h"
#include "platform/Utf8.h"
#include "platform/Utf8Path.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedBus.h"
#include "sim/ZelSensor.h"
#include "support/DriverUnderTest.h"
#include "support/ParameterFileText.h"
#include "support/TempDir.h"
#include "workbench/HistoryCsv.h"

namespace quarn::cli {
namespace {

// Real time that passes only when slept: the runner never waits. When
// stopAtMs is set the stop flag goes up at that time, as Ctrl+C would.
class InstantTime final : public RealTime {
  public:
    std::int64_t nowMs() override { return nowMs_; }
    void sleepUntilMs(std::int64_t timeMs) override {
        nowMs_ = std::max(nowMs_, timeMs);
        if (stopAtMs && nowMs_ >= *stopAtMs) {
            stop.store(true);
        }
        if (atMs && nowMs_ >= *atMs) {
            atMs.reset();
            action();
        }
        while (!schedule.empty() && schedule.begin()->first <= nowMs_) {
            const std::function<void()> next = schedule.begin()->second;
            schedule.erase(schedule.begin());
            next();
        }
    }

    std::optional<std::int64_t> stopAtMs;
    // Runs once, when the time first reaches atMs.
    std::optional<std::int64_t> atMs;
    std::function<void()> action;
    // Each runs once, in time order, when the time first reaches its own.
    std::multimap<std::int64_t, std::function<void()>> schedule;
    std::atomic<bool> stop{false};

  private:
    std::int64_t nowMs_ = 0;
};

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

constexpr std::uint8_t kSetParameters = static_cast<std::uint8_t>(link::Command::SetParameters);
constexpr std::uint8_t kSetStreaming = static_cast<std::uint8_t>(link::Command::SetStreaming);

class CliScenario : public ::testing::Test {
  protected:
    CliScenario() {
        std::filesystem::copy_file(QUARN_STRING_TABLE_SOURCE, directory.path() / "StringTable.txt");
    }

    sim::Adapter& plug(const sim::DeviceConfig& config) {
        sim::Adapter& adapter = bus.plugAdapter("QuarnProg");
        adapter.attachDevice(config);
        return adapter;
    }

    CliResult run(std::vector<std::string> words) {
        words.insert(words.begin(), "quarnsoft-cli");
        std::vector<const char*> argv;
        for (const std::string& word : words) {
            argv.push_back(word.c_str());
        }
        std::ostringstream out;
        std::ostringstream err;
        const ProgramContext context{clock,
                                     time,
                                     [this](backend::DriverChoice, std::string&) -> D2xxDriver* {
                                         return &underTest.driver();
                                     },
                                     executableFolder.string(),
                                     [this] { return wallTime; },
                                     &time.stop,
                                     out,
                                     err};
        CliResult result;
        result.status = runProgram(static_cast<int>(argv.size()), argv.data(), context);
        result.out = out.str();
        result.err = err.str();
        // Whatever happened, the adapter is closed at the end.
        EXPECT_EQ(bus.openHandleCount(), 0U);
        return result;
    }

    std::filesystem::path writeFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = directory.path() / name;
        std::ofstream(path) << text;
        return path;
    }

    static std::vector<sim::ReceivedFrame> framesOf(const sim::Adapter& adapter,
                                                    std::uint8_t command) {
        std::vector<sim::ReceivedFrame> frames;
        for (const sim::ReceivedFrame& frame : adapter.receivedFrames()) {
            if (frame.command == command) {
                frames.push_back(frame);
            }
        }
        return frames;
    }

    // The stream was stopped, and nothing was written to the adapter after.
    static void expectStreamStoppedLast(const sim::Adapter& adapter) {
        ASSERT_FALSE(adapter.receivedFrames().empty());
        const sim::ReceivedFrame& last = adapter.receivedFrames().back();
        EXPECT_EQ(last.command, kSetStreaming);
        EXPECT_EQ(last.payload, std::vector<std::uint8_t>{0});
    }

    VirtualClock clock;
    InstantTime time;
    sim::SimulatedBus bus{clock};
    quarn::testing::DriverUnderTest underTest{bus};
    quarn::testing::TempDir directory;
    std::filesystem::path executableFolder = directory.path();
    std::chrono::system_clock::time_point wallTime{};
};

TEST_F(CliScenario, IdentifyShowsTheSensorAndStopsTheStreamBeforeClosing) {
    sim::DeviceConfig config;
    config.serial = "Z000000042";
    config.firmware = 0x0203;
    sim::Adapter& adapter = plug(config);

    const CliResult text = run({"--driver", "simulate", "identify"});
    EXPECT_EQ(text.status, kExitDone) << text.err;
    EXPECT_EQ(text.out,
              "programmer: QuarnProg\ntype: 0x0101 (Zel sensor)\nserial: Z000000042\n"
              "hardware: 0x0102\nfirmware: 0x0203\n");
    expectStreamStoppedLast(adapter);
    EXPECT_FALSE(adapter.zelSensor()->streaming());

    const CliResult json = run({"--json", "identify"});
    EXPECT_EQ(json.status, kExitDone);
    EXPECT_EQ(json.out,
              R"({"status":"done","exit":0,"message":"Zel sensor Z000000042",)"
              R"("programmer":"QuarnProg","device":{"type":"0x0101","serial":"Z000000042",)"
              R"("hardware":"0x0102","firmware":"0x0203"}})"
              "\n");
}

TEST_F(CliScenario, InstalledToolFindsItsStringTableInTheDataFolderOrNamesWhereItLooked) {
    // <prefix>/bin/quarnsoft-cli and <prefix>/share/quarnsoft/StringTable.txt.
    const std::filesystem::path data = directory.path() / "share" / "quarnsoft";
    executableFolder = directory.path() / "bin";
    std::filesystem::create_directories(executableFolder);
    std::filesystem::create_directories(data);
    std::filesystem::rename(directory.path() / "StringTable.txt", data / "StringTable.txt");
    plug(sim::DeviceConfig{});
    const CliResult found = run({"identify"});
    EXPECT_EQ(found.status, kExitDone) << found.err;
    EXPECT_NE(found.out.find("type: 0x0101"), std::string::npos);

    std::filesystem::remove(data / "StringTable.txt");
    const CliResult missing = run({"identify"});
    EXPECT_EQ(missing.status, kExitCannotStart);
    EXPECT_EQ(missing.err,
              "QuarnSoft: Unable to find file \"StringTable.txt\", the application will be "
              "terminated\n\nPlaces looked in:\n" +
                  executableFolder.string() + "\n" + data.string() + "\n");
}

TEST_F(CliScenario, JsonReadIsTheSavedFilesDeviceAndParameters) {
    sim::DeviceConfig config;
    config.parameters = {3, 4, 2, 0, 1, 2};
    plug(config);

    const CliResult read = run({"--json", "read"});
    ASSERT_EQ(read.status, kExitDone) << read.err;
    // A name with accents, given as UTF-8, is the same file on every system.
    const std::filesystem::path path = directory.path() / std::u8string(u8"copia è ü.json");
    const CliResult save = run({"save", utf8Of(path)});
    ASSERT_EQ(save.status, kExitDone) << save.err;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(directory.path() / std::u8string(u8"copia è ü.json.new")));

    const paramfile::ReadResult saved = paramfile::readParameterFileAt(path);
    ASSERT_TRUE(saved.ok()) << saved.error->message();
    // The outcome's members beside the file's own device and parameters.
    const nlohmann::json readJson = nlohmann::json::parse(read.out);
    const nlohmann::json fileJson =
        nlohmann::json::parse(paramfile::writeDeviceAndParameters(saved.file).text);
    EXPECT_EQ(readJson["device"], fileJson["device"]);
    EXPECT_EQ(readJson["parameters"], fileJson["parameters"]);
    EXPECT_EQ(readJson["status"], "done");
    EXPECT_NE(
        read.out.find(R"("sensitivity":3,"relay_on_time_s":2.0,"reaction_speed":"fast",)"
                      R"("mains_filter":"off","high_traffic":true,"installation_height_m":3.50)"),
        std::string::npos)
        << read.out;

    const CliResult words = run({"read"});
    EXPECT_EQ(words.out,
              "sensitivity: 3\nrelay_on_time_s: 2.0\nreaction_speed: fast\nmains_filter: off\n"
              "high_traffic: true\ninstallation_height_m: 3.50\n");
}

TEST_F(CliScenario, ProgrammerProblemsExitWithTwo) {
    const CliResult none = run({"read"});
    EXPECT_EQ(none.status, kExitNoProgrammer);
    EXPECT_NE(none.err.find("no programmer"), std::string::npos);
    EXPECT_TRUE(none.out.empty());

    plug(sim::DeviceConfig{});
    sim::Adapter& second = plug(sim::DeviceConfig{});
    const CliResult two = run({"read"});
    EXPECT_EQ(two.status, kExitNoProgrammer);
    EXPECT_NE(two.err.find("two or more programmers"), std::string::npos);
    // Refused before anything was said to either sensor.
    EXPECT_TRUE(framesOf(second, kSetStreaming).empty());
}

TEST_F(CliScenario, NoZelSensorExitsWithThree) {
    sim::DeviceConfig other;
    other.type = 0x0102;
    sim::Adapter& adapter = plug(other);
    const CliResult wrong = run({"read"});
    EXPECT_EQ(wrong.status, kExitNoSensor);
    EXPECT_NE(wrong.err.find("not a Zel sensor (type 0x0102)"), std::string::npos) << wrong.err;

    adapter.detachDevice();
    const CliResult absent = run({"--timeout", "4", "identify"});
    EXPECT_EQ(absent.status, kExitNoSensor);
    EXPECT_NE(absent.err.find("no Zel sensor"), std::string::npos);
}

TEST_F(CliScenario, SensorStillOpeningAtTheTimeOutExitsWithFive) {
    plug(sim::DeviceConfig{});
    // The sensor answers within one receive tick (50 ms), but its parameters
    // are still on their way at the time-out.
    const CliResult result = run({"--timeout", "0.08", "read"});
    EXPECT_EQ(result.status, kExitTimedOut);
    EXPECT_NE(result.err.find("time-out"), std::string::npos);
}

TEST_F(CliScenario, SetWritesOnlyTheNamedParameterAndTheOthersAsRead) {
    sim::DeviceConfig config;
    config.parameters = {3, 4, 2, 0, 1, 2};
    sim::Adapter& adapter = plug(config);

    const CliResult result = run({"set", "sensitivity=7", "reaction_speed=slow"});
    ASSERT_EQ(result.status, kExitDone) << result.err;
    const auto writes = framesOf(adapter, kSetParameters);
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_EQ(writes[0].payload, (std::vector<std::uint8_t>{7, 4, 0, 0, 1, 2}));
    EXPECT_EQ(adapter.zelSensor()->parameters(), (sim::ZelParameters{7, 4, 0, 0, 1, 2}));
    EXPECT_NE(result.out.find("verified"), std::string::npos);

    // Values the sensor already holds: nothing is written.
    EXPECT_EQ(run({"set", "sensitivity=7"}).status, kExitDone);
    EXPECT_EQ(framesOf(adapter, kSetParameters).size(), 1U);
}

TEST_F(CliScenario, BadArgumentsAndFilesExitWithOneBeforeTheProgrammerIsOpened) {
    sim::Adapter& adapter = plug(sim::DeviceConfig{});
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"set", "loudness=3"}, "not a parameter"},
        {{"set", "sensitivity"}, "not NAME=VALUE"},
        {{"set", "sensitivity=3", "sensitivity=4"}, "given twice"},
        {{"set", "sensitivity=10"}, "10 is outside 1 to 9"},
        {{"set", "reaction_speed=quick"}, "reaction_speed"},
        // A value never reaches the text as JSON of its own.
        {{"set", R"(sensitivity=5,"mains_filter":"off")"}, "sensitivity"},
        {{"set", "installation_height_m=2.5"}, "installation_height_m"},
        {{"apply", (directory.path() / "missing.json").string()}, "missing.json"},
        {{"apply", writeFile("bad.json", "{\"format\": 3}").string()}, "format"},
        {{"watch", "-1"}, ""},
        {{"frobnicate"}, ""},
    };
    for (const auto& c : cases) {
        const CliResult result = run(c.words);
        EXPECT_EQ(result.status, kExitUsage) << c.words.back();
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_TRUE(adapter.receivedFrames().empty());
}

TEST_F(CliScenario, SensorThatNeverAcknowledgesExitsWithFourAndIsNotWrittenFurther) {
    sim::DeviceConfig config;
    config.acknowledgesWrites = false;
    sim::Adapter& adapter = plug(config);

    const CliResult result = run({"set", "sensitivity=9"});
    EXPECT_EQ(result.status, kExitNotVerified);
    EXPECT_NE(result.err.find("did not acknowledge"), std::string::npos) << result.err;
    // Repeated until the limit, then stopped: the last write is not the last frame.
    const auto writes = framesOf(adapter, kSetParameters);
    EXPECT_GT(writes.size(), 10U);
    EXPECT_LT(writes.back().timeMs, adapter.receivedFrames().back().timeMs);
    expectStreamStoppedLast(adapter);

    // A time-out shorter than the wait for the acknowledgement wins, and the
    // writes have left before it.
    const std::size_t before = framesOf(adapter, kSetParameters).size();
    EXPECT_EQ(run({"--timeout", "3", "set", "sensitivity=9"}).status, kExitTimedOut);
    EXPECT_GT(framesOf(adapter, kSetParameters).size(), before + 10U);
}

TEST_F(CliScenario, ApplyStopsWritingWhenTheSensorGoesOrAnotherAnswers) {
    sim::DeviceConfig deaf;
    deaf.acknowledgesWrites = false;
    sim::Adapter& adapter = plug(deaf);
    // Unplugged while its write is being repeated.
    time.atMs = 2000;
    time.action = [&] { adapter.detachDevice(); };
    const CliResult lost = run({"set", "sensitivity=9"});
    EXPECT_EQ(lost.status, kExitNoSensor);
    EXPECT_NE(lost.err.find("stopped answering"), std::string::npos) << lost.err;

    // Replaced at once by another sensor, which acknowledges writes.
    adapter.attachDevice(deaf);
    sim::DeviceConfig other;
    other.serial = "B999999999";
    time.atMs = clock.nowMs() + 2000;
    time.action = [&] { adapter.attachDevice(other); };
    const CliResult swapped = run({"set", "sensitivity=9"});
    EXPECT_EQ(swapped.status, kExitNoSensor);
    EXPECT_NE(swapped.err.find("another sensor"), std::string::npos) << swapped.err;
    EXPECT_TRUE(swapped.out.empty());
}

TEST_F(CliScenario, SensorReportingOtherValuesExitsWithFourNamingThem) {
    sim::DeviceConfig config;
    // Whatever is written, the sensor reports these (sensitivity 5, height 2.90).
    config.forcedReplyValues = std::array<std::uint8_t, 6>{5, 2, 1, 1, 0, 1};
    plug(config);

    const std::filesystem::path path = writeFile(
        "wanted.json", testing::parameterFileText(
                           "A123456789", "0x0200",
                           testing::kFiveOtherValues + R"(, "installation_height_m": 2.90)"));
    const CliResult result = run({"apply", path.string()});
    EXPECT_EQ(result.status, kExitNotVerified);
    EXPECT_NE(result.err.find("sensitivity: written 8, the sensor reports 5"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("high_traffic: written true, the sensor reports false"),
              std::string::npos);
    EXPECT_EQ(result.err.find("installation_height_m:"), std::string::npos);
}

TEST_F(CliScenario, HeightInAFileIsLeftOutForAnOlderSensor) {
    sim::DeviceConfig config;
    config.firmware = 0x01FF;
    sim::Adapter& adapter = plug(config);
    const std::filesystem::path path =
        writeFile("new.json", testing::parameterFileText("B000000001", "0x0200",
                                                         testing::kFiveOtherValues +
                                                             R"(, "installation_height_m": 3.50)"));

    const CliResult result = run({"apply", path.string()});
    ASSERT_EQ(result.status, kExitDone) << result.err;
    EXPECT_NE(result.err.find("installation_height_m is left out"), std::string::npos);
    EXPECT_NE(result.err.find("saved from sensor B000000001"), std::string::npos);
    const auto writes = framesOf(adapter, kSetParameters);
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_EQ(writes[0].payload, (std::vector<std::uint8_t>{8, 6, 2, 2, 1}));
    EXPECT_EQ(result.out.find("installation_height_m"), std::string::npos);

    const CliResult set = run({"set", "installation_height_m=2.30", "sensitivity=2"});
    EXPECT_EQ(set.status, kExitDone) << set.err;
    EXPECT_NE(set.err.find("installation_height_m is left out"), std::string::npos);
    EXPECT_EQ(framesOf(adapter, kSetParameters).back().payload,
              (std::vector<std::uint8_t>{2, 6, 2, 2, 1}));
}

// The rows of the GUI's signal-history CSV export, under the same header:
// the local time to the millisecond, the milliseconds since the session
// opened (a sample every 50), the level and the alarm.
TEST_F(CliScenario, WatchForOneSecondGivesTheHistoryExportsRowsAboutTwentyOfThem) {
    plug(sim::DeviceConfig{});
    wallTime = std::chrono::sys_days{std::chrono::December / 13 / 2026} + std::chrono::hours(9) +
               std::chrono::milliseconds(250);
    const CliResult result = run({"watch", "1"});
    ASSERT_EQ(result.status, kExitDone) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, workbench::kHistoryCsvHeader);
    EXPECT_EQ(line, "time,ms_since_open,level,alarm");
    int count = 0;
    std::int64_t lastMs = -1;
    while (std::getline(lines, line)) {
        ++count;
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');) {
            cells.push_back(cell);
        }
        ASSERT_EQ(cells.size(), 4U) << line;
        EXPECT_EQ(cells[0], workbench::isoLocalTimeMs(wallTime)) << line;
        EXPECT_EQ(cells[0].substr(19, 4), ".250") << line;
        const std::int64_t ms = std::stoll(cells[1]);
        EXPECT_EQ(ms % 50, 0) << line;
        EXPECT_GT(ms, lastMs) << line;
        lastMs = ms;
        EXPECT_TRUE(cells[3] == "0" || cells[3] == "1") << line;
    }
    EXPECT_GE(count, 18);
    EXPECT_LE(count, 21);

    const CliResult json = run({"--json", "watch", "0.2"});
    EXPECT_EQ(json.out.rfind("{\"time\":", 0), 0U) << json.out;
}

TEST_F(CliScenario, UnpluggedProgrammerEndsWatchAtOnceWithItsStatus) {
    sim::Adapter& adapter = plug(sim::DeviceConfig{});
    time.atMs = clock.nowMs() + 1000;
    std::int64_t unpluggedAtMs = 0;
    time.action = [&] {
        unpluggedAtMs = clock.nowMs();
        bus.unplug(adapter);
    };
    const CliResult result = run({"watch"});
    EXPECT_EQ(result.status, kExitNoProgrammer);
    EXPECT_NE(result.err.find("unplugged"), std::string::npos) << result.err;
    // Two receive ticks, not the identity cycle's six misses (3 s).
    EXPECT_LE(clock.nowMs() - unpluggedAtMs, 400);
}

TEST_F(CliScenario, CtrlCEndsWatchWithTheStreamStoppedAndTheAdapterClosed) {
    sim::Adapter& adapter = plug(sim::DeviceConfig{});
    time.stopAtMs = 6000;
    const CliResult result = run({"watch"});
    EXPECT_EQ(result.status, kExitDone);
    EXPECT_FALSE(result.out.empty());
    expectStreamStoppedLast(adapter);

    // Before the sensor is found: interrupted, and still closed.
    time.stop.store(true);
    EXPECT_EQ(run({"read"}).status, kExitInterrupted);
}

// A template written by hand for the whole site (no saved time, no device)
// applied to twenty sensors in a row, each verified, with the audit trail.
TEST_F(CliScenario, TwentySensorsProvisionedFromATemplateWithAnAuditTrail) {
    sim::Adapter& adapter = plug(sim::DeviceConfig{});
    const std::filesystem::path path = writeFile(
        "site.json", R"({"format": "quarnsoft-parameters", "version": 1,
                                   "parameters": {)" +
                         testing::kFiveOtherValues + R"(, "installation_height_m": 2.30}})");
    const std::filesystem::path log = directory.path() / "provisioning.jsonl";
    // A record cut short by a crash of an earlier run.
    writeFile("provisioning.jsonl", R"({"time":"2026-12-13T08:00:00+01:00","serial":"X)");
    std::vector<std::string> results;
    for (int i = 0; i < 20; ++i) {
        sim::DeviceConfig config;
        config.serial = "S" + std::to_string(1000000000 + i).substr(1);
        config.seed = static_cast<std::uint32_t>(i + 1);
        adapter.attachDevice(config);
        const CliResult result = run({"--json", "--log", utf8Of(log), "apply", path.string()});
        ASSERT_EQ(result.status, kExitDone) << i << result.err;
        EXPECT_EQ(adapter.zelSensor()->parameters(), (sim::ZelParameters{8, 6, 2, 2, 1, 0}));
        results.push_back(result.out);
    }
    for (int i = 0; i < 20; ++i) {
        const std::string serial = "S" + std::to_string(1000000000 + i).substr(1);
        EXPECT_NE(results[static_cast<std::size_t>(i)].find("\"serial\":\"" + serial + "\""),
                  std::string::npos);
        EXPECT_NE(results[static_cast<std::size_t>(i)].find(R"("installation_height_m":2.30)"),
                  std::string::npos);
    }

    // The cut line stays as it was; after it, one valid JSON record a line:
    // each changed parameter of each sensor, acknowledged and verified.
    std::ifstream file(log, std::ios::binary);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, R"({"time":"2026-12-13T08:00:00+01:00","serial":"X)");
    std::map<std::string, int> recordsPerParameter;
    std::set<std::string> serials;
    while (std::getline(file, line)) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(record.is_discarded()) << line;
        EXPECT_EQ(record["time"].get<std::string>().size(), 25U) << line;
        EXPECT_TRUE(record["acknowledged"].get<bool>()) << line;
        EXPECT_TRUE(record["verified"].get<bool>()) << line;
        EXPECT_EQ(record["read_back"], record["new"]) << line;
        EXPECT_NE(record["old"], record["new"]) << line;
        ++recordsPerParameter[record["parameter"].get<std::string>()];
        serials.insert(record["serial"].get<std::string>());
    }
    EXPECT_EQ(serials.size(), 20U);
    // Every value of the template differs from the simulated sensor's.
    EXPECT_EQ(recordsPerParameter, (std::map<std::string, int>{{"sensitivity", 20},
                                                               {"relay_on_time_s", 20},
                                                               {"reaction_speed", 20},
                                                               {"mains_filter", 20},
                                                               {"high_traffic", 20},
                                                               {"installation_height_m", 20}}));
}

// One JSON value a line, as a log or --json output holds them.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        values.push_back(nlohmann::json::parse(line, nullptr, false));
        EXPECT_FALSE(values.back().is_discarded()) << line;
    }
    return values;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The values of the site template below, on the wire.
constexpr sim::ZelParameters kSiteValues{8, 6, 2, 2, 1, 0};

std::string siteTemplateText() {
    return R"({"format": "quarnsoft-parameters", "version": 1, "parameters": {)" +
           testing::kFiveOtherValues + R"(, "installation_height_m": 2.30}})";
}

// Thirty sensors put behind the programmer one after another while one
// provisioning run waits for each: most with a pause between two sensors,
// one swapped for the next at once. Three fail, each in its own way, and
// one already holds the template's values.
TEST_F(CliScenario, ThirtySensorsSwappedInOneAfterAnotherThreeOfThemFailing) {
    enum class Kind { Plain, HoldsValues, NeverAcknowledges, ReadsBackOthers, UnpluggedMidWrite };
    const std::map<int, Kind> special = {{7, Kind::NeverAcknowledges},
                                         {11, Kind::HoldsValues},
                                         {15, Kind::ReadsBackOthers},
                                         {23, Kind::UnpluggedMidWrite}};
    constexpr int kSensors = 30;
    sim::Adapter& adapter = bus.plugAdapter("QuarnProg");
    const std::filesystem::path site = writeFile("site.json", siteTemplateText());
    const std::filesystem::path log = directory.path() / "provisioned.jsonl";

    std::vector<std::string> serials;
    std::vector<Kind> kinds;
    std::vector<std::pair<std::int64_t, std::int64_t>> slots;  // behind the programmer
    std::vector<sim::ZelParameters> leftWith(kSensors);
    std::int64_t at = clock.nowMs() + 300;
    for (int i = 0; i < kSensors; ++i) {
        sim::DeviceConfig config;
        config.serial = "P" + std::to_string(1000000000 + i).substr(1);
        config.seed = static_cast<std::uint32_t>(i + 1);
        const Kind kind = special.contains(i) ? special.at(i) : Kind::Plain;
        std::int64_t stayMs = 2500;
        switch (kind) {
            case Kind::Plain:
                break;
            case Kind::HoldsValues:
                config.parameters = kSiteValues;
                break;
            case Kind::NeverAcknowledges:
                config.acknowledgesWrites = false;
                stayMs = 7000;  // past the five seconds an acknowledgement may take
                break;
            case Kind::ReadsBackOthers:
                config.forcedReplyValues = std::array<std::uint8_t, 6>{5, 2, 1, 1, 0, 1};
                break;
            case Kind::UnpluggedMidWrite:
                config.acknowledgesWrites = false;  // still being written when pulled
                stayMs = 2000;
                break;
        }
        serials.push_back(config.serial);
        kinds.push_back(kind);
        slots.emplace_back(at, at + stayMs);
        time.schedule.emplace(at, [&adapter, config] { adapter.attachDevice(config); });
        at += stayMs;
        time.schedule.emplace(at, [&adapter, &leftWith, i] {
            leftWith[static_cast<std::size_t>(i)] = adapter.zelSensor()->parameters();
            adapter.detachDevice();
        });
        at += i == 19 ? 0 : 700;  // the twenty-first takes the twentieth's place at once
    }
    time.stopAtMs = at + 1000;

    const CliResult result = run({"provision", utf8Of(site), "--log", utf8Of(log)});
    EXPECT_EQ(result.status, kExitDone) << result.err;

    const std::vector<nlohmann::json> lines = jsonLines(fileText(log));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSensors));
    int verified = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["serial"], serials[i]);
        EXPECT_EQ(line["time"].get<std::string>().size(), 25U);
        verified += line["result"] == "verified" ? 1 : 0;
        const nlohmann::json& changes = line["changes"];
        std::size_t writes = 0;
        for (const sim::ReceivedFrame& frame : framesOf(adapter, kSetParameters)) {
            writes += frame.timeMs >= slots[i].first && frame.timeMs < slots[i].second ? 1 : 0;
        }
        switch (kinds[i]) {
            case Kind::Plain:
                EXPECT_EQ(line["result"], "verified");
                EXPECT_TRUE(line["reason"].is_null());
                EXPECT_EQ(leftWith[i], kSiteValues);
                EXPECT_EQ(writes, 1U);
                ASSERT_EQ(changes.size(), 6U);
                for (const nlohmann::json& change : changes) {
                    EXPECT_EQ(change["serial"], serials[i]);
                    EXPECT_TRUE(change["acknowledged"].get<bool>());
                    EXPECT_TRUE(change["verified"].get<bool>());
                }
                break;
            case Kind::HoldsValues:
                EXPECT_EQ(line["result"], "verified");
                EXPECT_TRUE(changes.empty());
                EXPECT_EQ(writes, 0U);
                break;
            case Kind::NeverAcknowledges:
                EXPECT_EQ(line["result"], "not_acknowledged");
                EXPECT_NE(line["reason"].get<std::string>().find("did not acknowledge"),
                          std::string::npos);
                EXPECT_GT(writes, 10U);
                ASSERT_FALSE(changes.empty());
                EXPECT_FALSE(changes[0]["acknowledged"].get<bool>());
                break;
            case Kind::ReadsBackOthers:
                EXPECT_EQ(line["result"], "differs");
                EXPECT_NE(line["reason"].get<std::string>().find(
                              "sensitivity: written 8, the sensor reports 5"),
                          std::string::npos);
                break;
            case Kind::UnpluggedMidWrite:
                EXPECT_EQ(line["result"], "sensor_lost");
                EXPECT_NE(line["reason"].get<std::string>().find("stopped answering"),
                          std::string::npos);
                EXPECT_GT(writes, 0U);
                break;
        }
    }
    EXPECT_EQ(verified, 27);

    // One line a sensor, each with the bell, and the tally at Ctrl+C.
    std::vector<std::string> printed;
    std::istringstream out(result.out);
    for (std::string line; std::getline(out, line);) {
        printed.push_back(line);
    }
    ASSERT_EQ(printed.size(), static_cast<std::size_t>(kSensors) + 1);
    EXPECT_EQ(printed[0], "1 P000000000 verified (6 written)");
    EXPECT_EQ(printed[11], "12 P000000011 verified (it held the file's values already)");
    EXPECT_EQ(printed[7].rfind("8 P000000007 FAILED: the sensor did not acknowledge", 0), 0U);
    EXPECT_EQ(printed.back(), "30 sensors: 27 verified, 3 failed");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\a'), kSensors);
}

// The sensor done last is not done again while it stays, but is once it
// has been unplugged and comes back; Ctrl+C while a sensor is written ends
// with 130 and that sensor's line; the programmer unplugged ends with 2.
TEST_F(CliScenario, ProvisionRetakesASensorOnlyAfterItWasAwayAndEndsOnCtrlCOrUnplugging) {
    sim::DeviceConfig first;
    first.serial = "R000000001";
    sim::Adapter& adapter = plug(first);
    const std::filesystem::path site = writeFile("site.json", siteTemplateText());
    sim::DeviceConfig deaf;
    deaf.serial = "R000000002";
    deaf.acknowledgesWrites = false;
    const std::int64_t start = clock.nowMs();
    time.schedule.emplace(start + 5000, [&] { adapter.detachDevice(); });
    time.schedule.emplace(start + 6000, [&] { adapter.reattachDevice(); });
    time.schedule.emplace(start + 9000, [&] { adapter.attachDevice(deaf); });
    time.stopAtMs = start + 11000;  // the deaf sensor's writes are still being repeated

    const CliResult stopped = run({"provision", utf8Of(site), "--json"});
    EXPECT_EQ(stopped.status, kExitInterrupted) << stopped.err;
    const std::vector<nlohmann::json> lines = jsonLines(stopped.out);
    ASSERT_EQ(lines.size(), 4U) << stopped.out;
    EXPECT_EQ(lines[0]["serial"], "R000000001");
    EXPECT_EQ(lines[0]["changes"].size(), 6U);
    EXPECT_EQ(lines[1]["serial"], "R000000001");
    EXPECT_EQ(lines[1]["result"], "verified");
    EXPECT_TRUE(lines[1]["changes"].empty());
    EXPECT_EQ(lines[2]["serial"], "R000000002");
    EXPECT_EQ(lines[2]["result"], "interrupted");
    EXPECT_EQ(lines[3]["status"], "interrupted");
    EXPECT_EQ(lines[3]["exit"], kExitInterrupted);
    EXPECT_EQ(lines[3]["message"], "interrupted; 3 sensors: 2 verified, 1 failed");
    expectStreamStoppedLast(adapter);

    time.stop.store(false);
    time.stopAtMs.reset();
    time.schedule.emplace(clock.nowMs() + 1000, [&] { bus.unplug(adapter); });
    const CliResult unplugged = run({"provision", utf8Of(site)});
    EXPECT_EQ(unplugged.status, kExitNoProgrammer);
    EXPECT_NE(unplugged.err.find("the programmer was unplugged"), std::string::npos)
        << unplugged.err;
}

// --json: every outcome, refusals and failures too, is one object on
// standard output with the status in a word, the exit status and the
// message standard error gives.
TEST_F(CliScenario, JsonGivesEveryOutcomeAsOneObjectWithStatusExitAndMessage) {
    const auto outcome = [&](std::vector<std::string> words) {
        words.insert(words.begin(), "--json");
        const CliResult result = run(words);
        const std::vector<nlohmann::json> lines = jsonLines(result.out);
        EXPECT_FALSE(lines.empty()) << words.back();
        nlohmann::json last = lines.empty() ? nlohmann::json::object() : lines.back();
        EXPECT_EQ(last["exit"], result.status) << result.out;
        EXPECT_FALSE(last["message"].get<std::string>().empty()) << result.out;
        if (result.status != kExitDone && firstNonUtf8(result.err) == std::string::npos) {
            EXPECT_NE(result.err.find(last["message"].get<std::string>()), std::string::npos)
                << result.err;
        }
        return last;
    };
    EXPECT_EQ(outcome({"reed"})["status"], "usage");
    // Bytes that are not UTF-8, repeated by the message, stay valid JSON.
    EXPECT_EQ(outcome({"set", "sensitivity=\xff"})["message"],
              "sensitivity: expected a whole number from 1 to 9, got \xEF\xBF\xBD");
    EXPECT_EQ(outcome({"read"})["status"], "no_programmer");
    sim::DeviceConfig deaf;
    deaf.acknowledgesWrites = false;
    sim::Adapter& adapter = plug(deaf);
    EXPECT_EQ(outcome({"set", "sensitivity=10"})["status"], "usage");
    EXPECT_EQ(outcome({"set", "sensitivity=9"})["status"], "not_verified");
    EXPECT_EQ(outcome({"--timeout", "2", "set", "sensitivity=9"})["status"], "timed_out");
    const nlohmann::json read = outcome({"read"});
    EXPECT_EQ(read["status"], "done");
    EXPECT_EQ(read["device"]["serial"], "A123456789");
    // watch: a line a sample, then the outcome.
    EXPECT_EQ(outcome({"watch", "0.5"})["status"], "done");
    adapter.detachDevice();
    EXPECT_EQ(outcome({"--timeout", "2", "read"})["status"], "no_sensor");
    time.stop.store(true);
    EXPECT_EQ(outcome({"read"})["status"], "interrupted");
    time.stop.store(false);
    std::filesystem::remove(directory.path() / "StringTable.txt");
    const nlohmann::json cannot = outcome({"read"});
    EXPECT_EQ(cannot["status"], "cannot_start");
    EXPECT_NE(cannot["message"].get<std::string>().find("StringTable.txt"), std::string::npos);
}

// The messages a technician gets for a mistyped command line: the parameter
// or option named with what it takes, in words, never as JSON; nothing is
// said to the programmer.
TEST_F(CliScenario, MistypedCommandLinesAreAnsweredInPlainWords) {
    sim::Adapter& adapter = plug(sim::DeviceConfig{});
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"set", "high_traffic=True"},
         "high_traffic: expected true or false (on or off), got True"},
        {{"set", "sensitivity=0x5"}, "sensitivity: expected a whole number from 1 to 9, got 0x5"},
        {{"set", "sensitivity=05"}, "sensitivity: expected a whole number from 1 to 9, got 05"},
        {{"set", "relay_on_time_s=2,5"},
         "relay_on_time_s: expected seconds from 0.5 to 4.5 in steps of 0.5, got 2,5"},
        {{"set", "reaction_speed=Fast"}, "reaction_speed: expected slow, normal or fast, got Fast"},
        {{"set", "installation_height_m=tall"},
         "installation_height_m: expected metres: 2.30, 2.90 or 3.50, got tall"},
        {{"set", "installation_height_m=2.6"}, "installation_height_m: 2.6 is not one of"},
        {{"set", "sensitivity=1e999"}, "sensitivity: 1e999 is too large a number"},
        {{"set", "mains_filter="}, "mains_filter needs a value: off, 50Hz or 60Hz"},
        {{"--timeout", "0", "read"},
         "--timeout: expected seconds, more than 0 and at most 86400 (a day), got 0"},
        {{"--timeout", "1e400", "read"}, "at most 86400 (a day), got 1e400"},
        {{"--timeout", "nan", "read"}, "got nan"},
        {{"watch", "-1"},
         "watch: expected seconds, more than 0 and at most 604800 (a week), got -1"},
        {{"reed"}, "'reed' is not a command; did you mean 'read'?"},
        {{"--json", "identfy"}, "did you mean 'identify'?"},
        {{"provison", "site.json"}, "did you mean 'provision'?"},
        {{"frobnicate"}, "'frobnicate' is not a command; The commands are identify, read, save"},
        {{"--driver", "simulate"}, "a command is needed"},
        {{"--driver", "ftdi", "read"},
         "--driver: expected auto, d2xx, libftdi or simulate, got ftdi"},
        {{"apply"}, "apply: FILE is required"},
        {{"provision"}, "provision: FILE is required"},
    };
    for (const auto& c : cases) {
        const CliResult result = run(c.words);
        EXPECT_EQ(result.status, kExitUsage) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("JSON"), std::string::npos) << result.err;
        EXPECT_LT(result.err.size(), 200U) << result.err;
    }
    // Where the input was a file, JSON may be named: that is what the file is.
    const CliResult file = run({"apply", writeFile("broken.json", "{\"format\": ").string()});
    EXPECT_EQ(file.status, kExitUsage);
    EXPECT_NE(file.err.find("not JSON"), std::string::npos) << file.err;
    EXPECT_TRUE(adapter.receivedFrames().empty());
}

TEST_F(CliScenario, GlobalOptionsMayFollowTheCommand) {
    sim::Adapter& adapter = plug(sim::DeviceConfig{});
    const CliResult before = run({"--json", "--driver", "simulate", "read"});
    const CliResult after = run({"read", "--json", "--driver", "simulate"});
    EXPECT_EQ(after.status, kExitDone) << after.err;
    EXPECT_EQ(after.out, before.out);
    const CliResult set = run({"set", "sensitivity=7", "--timeout", "3", "high_traffic=on"});
    EXPECT_EQ(set.status, kExitDone) << set.err;
    EXPECT_EQ(adapter.zelSensor()->parameters().sensitivity, 7);
    EXPECT_EQ(adapter.zelSensor()->parameters().highTraffic, 1);
    EXPECT_EQ(run({"watch", "0.3", "--json"}).out.rfind("{\"time\":", 0), 0U);
}

TEST(CommandNames, AMistypedCommandIsMatchedToTheNearest) {
    EXPECT_EQ(nearestCommand("reed"), "read");
    EXPECT_EQ(nearestCommand("Read"), "read");
    EXPECT_EQ(nearestCommand("idnetify"), "identify");
    EXPECT_EQ(nearestCommand("aply"), "apply");
    EXPECT_EQ(nearestCommand("wacht"), "watch");
    EXPECT_EQ(nearestCommand("prov"), "provision");  // the only command it begins
    EXPECT_EQ(nearestCommand("frobnicate"), std::nullopt);
    EXPECT_EQ(nearestCommand("configure"), std::nullopt);
}

TEST(SetArguments, EveryValueIsCheckedByTheFileReader) {
    const AssignmentsResult parsed =
        parseAssignments({"relay_on_time_s=2.5", "mains_filter=50Hz", "high_traffic=true",
                          "installation_height_m=2.90"});
    ASSERT_FALSE(parsed.error);
    const paramfile::ReadResult read = assignValues(placeholderRecord(), parsed.assignments);
    ASSERT_TRUE(read.ok()) << read.error->message();
    const auto index = [&](sensor::Parameter p) { return read.file.listIndex[sensor::indexOf(p)]; };
    EXPECT_EQ(index(sensor::Parameter::RelayOnTime), 4);
    EXPECT_EQ(index(sensor::Parameter::MainsFilter), 1);
    EXPECT_EQ(index(sensor::Parameter::HighTraffic), 1);
    EXPECT_EQ(index(sensor::Parameter::InstallationHeight), 1);
    // The others keep the record's values.
    EXPECT_EQ(index(sensor::Parameter::Sensitivity),
              placeholderRecord().listIndex[sensor::indexOf(sensor::Parameter::Sensitivity)]);

    // Numbers as a file may write them; on and off as the window says them.
    const auto indexOf = [](const std::string& word) -> std::optional<std::int16_t> {
        const AssignmentsResult one = parseAssignments({word});
        const paramfile::ReadResult checked = assignValues(placeholderRecord(), one.assignments);
        if (!checked.ok()) {
            return std::nullopt;
        }
        return checked.file.listIndex[sensor::indexOf(one.assignments[0].parameter)];
    };
    EXPECT_EQ(indexOf("sensitivity=5.0"), 4);
    EXPECT_EQ(indexOf("sensitivity=9"), 8);
    EXPECT_EQ(indexOf("relay_on_time_s=1"), 1);
    EXPECT_EQ(indexOf("relay_on_time_s=4.5"), 8);
    EXPECT_EQ(indexOf("installation_height_m=2.3"), 0);
    EXPECT_EQ(indexOf("installation_height_m=35e-1"), 2);
    EXPECT_EQ(indexOf("high_traffic=on"), 1);
    EXPECT_EQ(indexOf("high_traffic=off"), 0);
    EXPECT_EQ(indexOf("high_traffic=false"), 0);
    for (const char* refused :
         {"sensitivity=5.", "sensitivity=.5", "sensitivity=+5", "sensitivity=-0", "sensitivity=5e",
          "high_traffic=1", "high_traffic=ON", "mains_filter=50hz", "sensitivity= 5"}) {
        EXPECT_EQ(indexOf(refused), std::nullopt) << refused;
    }
}

}  // namespace
}  // namespace quarn::cli
