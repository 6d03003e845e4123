#pragma once
// What the gadget writes to its FunctionFS ep0 before the function can be
// bound: the FT232R's one vendor-specific interface with its bulk IN and
// bulk OUT endpoints at full speed, and an empty string table. The
// function asks for every control request, whatever its recipient, because
// the FTDI vendor requests are addressed to the device.
//
// The device descriptor (vendor, product, release, strings) is the gadget's
// configfs directory's, not the function's.

#include <cstdint>
#include <vector>

namespace quarn::gadget {

std::vector<std::uint8_t> functionFsDescriptors();
std::vector<std::uint8_t> functionFsStrings();

}  // namespace quarn::gadget
