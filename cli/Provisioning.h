#pragma once
// The provisioning loop: one parameter file given to one sensor after
// another behind the same programmer. The programmer stays open; each new
// sensor (a serial number other than the one just done, or any sensor once
// the programmer has been found empty) gets a session of its own: its
// values are read, the file's values written where they differ and read
// back, and the sensor confirmed by its next identity answer, exactly as
// apply does it. A sensor that already holds the file's values is verified
// without a write. Each sensor ends in one line on standard output (or one
// JSON object with --json), one line in the --log file, and the terminal
// bell; then the loop waits for the next, after a failure too, until
// Ctrl+C or until the programmer is unplugged.

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/HeadlessSession.h"
#include "paramfile/ParameterFile.h"

namespace quarn::cli {

struct ProvisionSettings {
    paramfile::ParameterFile file;  // as read, checked
    std::string logFile;            // empty: no log
    bool json = false;
    double timeoutS = 0;  // for each sensor, from its first answer
    std::function<std::chrono::system_clock::time_point()> wallTime;
    const std::atomic<bool>* stop = nullptr;
};

// One sensor's outcome.
struct ProvisionedSensor {
    std::string time;                  // ISO 8601 with the offset from UTC
    std::string serial;                // as the sensor answered it
    std::string result;                // "verified" or why not, in a word (see ApplyReport)
    std::vector<std::string> changes;  // the change records, as --log writes them
    std::string reason;                // empty when verified
};

// The sensor's line of the --log file: {"time":…,"serial":…,"result":…,
// "changes":[…],"reason":…} (reason null when verified).
std::string provisionedLine(const ProvisionedSensor& sensor);

class ProvisionLoop {
  public:
    // The session's programmer must be open (HeadlessSession::openProgrammer).
    ProvisionLoop(HeadlessSession& session, ProvisionSettings settings, std::ostream& out,
                  std::ostream& err);

    // Runs until Ctrl+C (kExitDone between two sensors, kExitInterrupted
    // while one was being written) or until the programmer is unplugged
    // (kExitNoProgrammer).
    int run();

    // How it ended, on one line: "30 sensors: 27 verified, 3 failed".
    const std::string& message() const { return message_; }
    const std::vector<ProvisionedSensor>& sensors() const { return sensors_; }

  private:
    ProvisionedSensor provision();
    void finish(ProvisionedSensor sensor);
    std::string tally() const;

    HeadlessSession& session_;
    ProvisionSettings settings_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<ProvisionedSensor> sensors_;
    std::string message_;
};

}  // namespace quarn::cli
