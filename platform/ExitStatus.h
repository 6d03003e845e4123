#pragma once
// The exit statuses of both programs, quarnsoft and quarnsoft-cli: one
// meaning each, the same in both, and the same in the README and in both
// manual pages.

namespace quarn {

enum ExitStatus : int {
    kExitDone = 0,           // done (verified where something was written); --diagnose: the
                             // programmer can be opened
    kExitUsage = 1,          // the command line, or a parameter file, cannot be used
    kExitNoProgrammer = 2,   // no programmer, two of them, or no usable driver
    kExitNoSensor = 3,       // no Zel sensor behind the programmer
    kExitNotVerified = 4,    // no acknowledgement, or other values read back
    kExitTimedOut = 5,       // the sensor or the command took longer than --timeout
    kExitCannotStart = 6,    // no display, the toolkit or the string table missing
    kExitInterrupted = 130,  // Ctrl+C before the command was complete (128 + SIGINT)
};

}  // namespace quarn
