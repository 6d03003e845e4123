// quarn-usb-gadget: the simulated programmer and sensor as an FT232R USB
// gadget, for the USB lab (tests/usblab). See GadgetDaemon.h.
//
//   quarn-usb-gadget FUNCTIONFS_DIR [--description TEXT] [--frames FILE]
//                    [--control PIPE] [FAULT_COMMAND...]

#include <iostream>
#include <string_view>

#include "sim/gadget/GadgetDaemon.h"

int main(int argc, char** argv) {
    quarn::gadget::DaemonOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--description" && hasValue) {
            options.description = argv[++i];
        } else if (argument == "--frames" && hasValue) {
            options.framesLog = argv[++i];
        } else if (argument == "--control" && hasValue) {
            options.controlPipe = argv[++i];
        } else if (options.functionFsDir.empty() && !argument.starts_with("--")) {
            options.functionFsDir = argument;
        } else if (!argument.starts_with("--")) {
            options.faultCommands.emplace_back(argument);
        } else {
            std::cerr << "quarn-usb-gadget: unknown option " << argument << '\n';
            return 2;
        }
    }
    if (options.functionFsDir.empty()) {
        std::cerr << "usage: quarn-usb-gadget FUNCTIONFS_DIR [--description TEXT] "
                     "[--frames FILE] [--control PIPE] [FAULT_COMMAND...]\n";
        return 2;
    }
    return quarn::gadget::runGadgetDaemon(options);
}
