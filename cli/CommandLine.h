#pragma once
// The command line of quarnsoft-cli: one command and its arguments, with
// the global options before or after the command. Parsing prints help and
// the version itself; a usage error comes back as a message in plain words,
// naming what was wrong and what is accepted.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drivers/backend/DriverChoice.h"

namespace quarn::cli {

enum class Command { Identify, Read, Save, Apply, Set, Watch, Provision };

inline constexpr double kDefaultTimeoutS = 20.0;
// The longest --timeout, and the longest a watch may be given: a day and a
// week. Longer ones are typing mistakes; watch without SECONDS runs until
// stopped.
inline constexpr double kLongestTimeoutS = 24.0 * 3600;
inline constexpr double kLongestWatchS = 7 * 24.0 * 3600;

struct Options {
    backend::DriverChoice driver = backend::DriverChoice::Auto;
    bool json = false;
    double timeoutS = kDefaultTimeoutS;
    Command command = Command::Identify;
    std::string file;                      // save, apply, provision
    std::vector<std::string> assignments;  // set: NAME=VALUE words
    std::optional<double> watchSeconds;    // watch: nothing runs until stopped
    std::string logFile;                   // --log: change records appended here
};

// Options to run, or the exit status when the command line has been
// answered already (help, version: 0) or refused (1, with `problem`).
struct ParsedCommandLine {
    std::optional<Options> options;
    int exitStatus = 0;
    std::string problem;  // the usage error, one line, without a line end
    bool json = false;    // --json was given, whether or not the rest parsed
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out);

// The command nearest to a word that is none: within two typing mistakes,
// or the only command it begins; nothing when none is near.
std::optional<std::string> nearestCommand(const std::string& word);

// "quarnsoft-cli 1.0.0".
std::string versionText();

}  // namespace quarn::cli
