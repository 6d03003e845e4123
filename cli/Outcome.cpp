#include "cli/Outcome.h"

#include "paramfile/ParameterFile.h"
#include "platform/ExitStatus.h"
#include "platform/Utf8.h"

namespace quarn::cli {

std::string wellFormedUtf8(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out += text.substr(at, length);
            at += length;
        }
    }
    return out;
}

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
           ",\"message\":" + paramfile::jsonStringText(wellFormedUtf8(message)) +
           (members.empty() ? "" : "," + members) + "}";
}

}  // namespace quarn::cli
