#pragma once
// quarnsoft-cli as a function: the command line in, the results on `out`,
// messages on `err`, the exit status back. main() gives it the machine;
// tests give it a simulated bus, a clock that never waits and string streams.

#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "drivers/backend/DriverChoice.h"
#include "platform/D2xxDriver.h"
#include "platform/ExitStatus.h"
#include "platform/RealTimeRunner.h"
#include "platform/VirtualClock.h"

namespace quarn::cli {

struct ProgramContext {
    VirtualClock& clock;
    RealTime& realTime;
    // The driver for --driver; null, with the reason, when none can be used.
    std::function<D2xxDriver*(backend::DriverChoice, std::string& problem)> driverFor;
    std::string applicationDirectory;  // the executable's folder
    std::function<std::chrono::system_clock::time_point()> wallTime;
    const std::atomic<bool>* stop = nullptr;  // set on SIGINT or SIGTERM
    std::ostream& out;
    std::ostream& err;
};

int runProgram(int argc, const char* const* argv, const ProgramContext& context);

}  // namespace quarn::cli
