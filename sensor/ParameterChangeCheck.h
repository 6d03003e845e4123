#pragma once
// Change detection: is any parameter wanted at another value than the one
// the sensor last reported, while the technician is not busy with its list?

#include "sensor/ParameterMemory.h"

namespace quarn::sensor {

// True when at least one wanted value differs from its last reported index
// while its edit flag is down. Every parameter counts, whatever the sensor's
// firmware: a height that a reply left off its last reported index leads to
// a write.
bool parametersChanged(const ParameterMemory& memory);

}  // namespace quarn::sensor
