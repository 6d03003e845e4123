#pragma once
// The USB gadget daemon: the simulated programmer, with its device, as an
// FT232R on the device side of a real USB stack, through a FunctionFS
// function of a configfs gadget. It writes the function's descriptors, then
// serves ep0's events (the vendor requests among them) on the calling
// thread and the two bulk endpoints on threads of their own, with a third
// moving bytes over the paced serial line every millisecond. All of them
// share the simulation under one lock.
//
// When the host side goes away (the gadget's UDC unbound: the programmer
// pulled out) the simulated adapter is unplugged, and plugged in again when
// the host configures the gadget anew, so the device behind it starts from
// power-up like a real one.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace quarn::gadget {

struct DaemonOptions {
    std::string functionFsDir;  // where the function's FunctionFS is mounted
    std::string description = "QuarnProg";
    std::string framesLog;                   // every frame the programmer receives, one a line
    std::string controlPipe;                 // fault commands while running (FaultCommand.h)
    std::vector<std::string> faultCommands;  // applied before the gadget is offered
};

// Runs until the process is ended by a signal; returns an exit status when
// it cannot start.
int runGadgetDaemon(const DaemonOptions& options);

}  // namespace quarn::gadget
