#pragma once
// The report `quarnsoft --diagnose` prints: the driver backends, every FTDI
// adapter with all that is known of it, the udev rule, and the problems with
// their fixes, in plain text for a technician.

#include <string>
#include <vector>

#include "drivers/diagnosis/Findings.h"
#include "platform/ExitStatus.h"

namespace quarn::diagnosis {

struct Diagnosis {
    std::string report;
    // kExitDone when the programmer can be opened, kExitNoProgrammer otherwise.
    int exitStatus = kExitNoProgrammer;
    std::vector<Finding> findings;
};

Diagnosis diagnose(const DiagnosisFacts& facts);

}  // namespace quarn::diagnosis
