#pragma once
// How an apply of values to the sensor ended, in the words of both the
// one-sensor commands (apply, set) and the provisioning loop: the exit
// status, a result word for the provisioning log, and the message.

#include <string>

#include "platform/RealTimeRunner.h"
#include "workflow/ParameterApply.h"

namespace quarn::cli {

struct ApplyReport {
    int exitStatus = 0;
    // "verified", "differs", "not_acknowledged", "sensor_lost",
    // "sensor_swapped", "timed_out", "interrupted".
    std::string result;
    // Empty when verified; otherwise why not, on one line. Differences name
    // each parameter: "sensitivity: written 8, the sensor reports 5; …".
    std::string message;
};

// `run` is how the run until the outcome ended; `timeoutS` what it was
// given.
ApplyReport applyReport(const workflow::ParameterApply& apply, RealTimeRunner::Outcome run,
                        double timeoutS);

// "8" for sensitivity index 7: the value as the parameter file writes it.
std::string fileValue(sensor::Parameter parameter, std::int16_t index);
std::string fileKey(sensor::Parameter parameter);

// "20", "2.5": seconds as people write them.
std::string secondsText(double seconds);

}  // namespace quarn::cli
