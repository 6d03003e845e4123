#include "sensor/ParameterWrite.h"

namespace quarn::sensor {

std::int16_t buildParameterWrite(const ParameterMemory& memory, std::int32_t firmwareVersion,
                                 TickPayload& payload) {
    std::int16_t count = 0;
    for (const ParameterRow& row : kParameterTable) {
        if (!carriedBy(row, firmwareVersion)) {
            break;  // the rows a sensor carries come first
        }
        // Every parameter holds a wanted value once the window has loaded.
        payload[static_cast<std::size_t>(count)] = wireByte(row, memory[row.parameter].wanted);
        ++count;
    }
    return count;
}

}  // namespace quarn::sensor
