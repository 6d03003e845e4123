#pragma once
// What the conversation remembers about each parameter: the value wanted on
// the sensor (the technician's choice, or what the sensor reported), the
// value the sensor last reported, and whether the technician has the
// parameter's list dropped down without having chosen an item yet. Values
// are list indices. Kept for the whole run; opening or closing the sensor
// window does not reset it.

#include <array>
#include <cstdint>

#include "sensor/ParameterTable.h"

namespace quarn::sensor {

// No value chosen: the lists are empty until the first opening.
inline constexpr std::int16_t kNoValue = -1;

struct ListMemory {
    std::int16_t wanted = kNoValue;
    std::int16_t lastReported = 0;
    bool beingEdited = false;
};

class ParameterMemory {
  public:
    ListMemory& operator[](Parameter parameter) { return lists_[indexOf(parameter)]; }
    const ListMemory& operator[](Parameter parameter) const { return lists_[indexOf(parameter)]; }

  private:
    std::array<ListMemory, kParameterCount> lists_{};
};

}  // namespace quarn::sensor
