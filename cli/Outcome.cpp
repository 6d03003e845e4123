#include "cli/Outcome.h"

#include "paramfile/ParameterFile.h"
#include "platform/ExitStatus.h"

namespace quarn::cli {

std::string statusWord(int exitStatus) {
    switch (exitStatus) {
        case kExitDone:
            return "done";
        case kExitUsage:
            return "usage";
        case kExitNoProgrammer:
            return "no_programmer";
        case kExitNoSensor:
            return "no_sensor";
        case kExitNotVerified:
            return "not_verified";
        case kExitTimedOut:
            return "timed_out";
        case kExitCannotStart:
            return "cannot_start";
        case kExitInterrupted:
            return "interrupted";
        default:
            return "failed";
    }
}

std::string outcomeJson(int exitStatus, const std::string& message, const std::string& members) {
    return "{\"status\":" + paramfile::jsonStringText(statusWord(exitStatus)) +
           ",\"exit\":" + std::to_string(exitStatus) +
           ",\"message\":" + paramfile::jsonStringText(message) +
           (members.empty() ? "" : "," + members) + "}";
}

}  // namespace quarn::cli
