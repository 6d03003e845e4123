#include "gui/DemoBus.h"

#include "platform/ProgrammerDescription.h"

namespace quarn::gui {

DemoBus::DemoBus(bool withSensor) {
    sim::Adapter& programmer = bus_.plugAdapter(kProgrammerDescription);
    if (withSensor) {
        programmer.attachDevice(sim::DeviceConfig{});
    }
}

}  // namespace quarn::gui
