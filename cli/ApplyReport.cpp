#include "cli/ApplyReport.h"

#include <cstdio>

#include "paramfile/FileKeys.h"
#include "platform/ExitStatus.h"

namespace quarn::cli {

std::string fileValue(sensor::Parameter parameter, std::int16_t index) {
    return paramfile::fileValueText(parameter, index).value_or("?");
}

std::string fileKey(sensor::Parameter parameter) {
    return std::string(paramfile::fileKeyOf(parameter).key);
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

ApplyReport applyReport(const workflow::ParameterApply& apply, RealTimeRunner::Outcome run,
                        double timeoutS) {
    if (run == RealTimeRunner::Outcome::Stopped) {
        return {kExitInterrupted, "interrupted",
                "interrupted before the sensor confirmed the values"};
    }
    if (run == RealTimeRunner::Outcome::TimedOut) {
        return {kExitTimedOut, "timed_out",
                "time-out: the sensor did not confirm the values within " + secondsText(timeoutS) +
                    " s"};
    }
    switch (apply.outcome()) {
        case workflow::ApplyOutcome::Verified:
            return {kExitDone, "verified", ""};
        case workflow::ApplyOutcome::Differences: {
            std::string message;
            for (const workflow::ParameterDifference& difference : apply.differences()) {
                message += (message.empty() ? "" : "; ") + fileKey(difference.parameter) +
                           ": written " + fileValue(difference.parameter, difference.wanted) +
                           ", the sensor reports " +
                           fileValue(difference.parameter, difference.reported);
            }
            return {kExitNotVerified, "differs", message};
        }
        case workflow::ApplyOutcome::NotAcknowledged:
            return {kExitNotVerified, "not_acknowledged",
                    "the sensor did not acknowledge the write within " +
                        std::to_string(workflow::ParameterApply::kAcknowledgeLimitMs / 1000) +
                        " s"};
        case workflow::ApplyOutcome::SensorLost:
            return {kExitNoSensor, "sensor_lost",
                    "the sensor stopped answering before the values were confirmed"};
        case workflow::ApplyOutcome::SensorSwapped:
            return {kExitNoSensor, "sensor_swapped",
                    "another sensor answers behind the programmer in place of " +
                        apply.sensor().serial +
                        ": nothing more is written, but the values may have reached it"};
        case workflow::ApplyOutcome::Pending:
            break;
    }
    return {kExitTimedOut, "timed_out", "time-out: the sensor did not confirm the values"};
}

}  // namespace quarn::cli
