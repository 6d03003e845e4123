#include "sim/Ft232r.h"

namespace quarn::sim::ft232r {
namespace {

// The FT232R's baud rate generator: 3 MHz divided by a 14-bit integer and a
// fraction in eighths, whose three-bit code is spread over the request's
// value (bits 14 and 15) and index (bit 0). Divisors 0 and 1 are special.
int decodeBaudRate(std::uint16_t value, std::uint16_t index) {
    static constexpr std::array<int, 8> kEighthsOfCode{0, 4, 2, 1, 3, 5, 6, 7};
    const int whole = value & 0x3FFF;
    const int code = ((value >> 14) & 0x3) | ((index & 0x1) << 2);
    if (code == 0 && whole == 0) {
        return 3'000'000;
    }
    if (code == 0 && whole == 1) {
        return 2'000'000;
    }
    const int eighths = whole * 8 + kEighthsOfCode[static_cast<std::size_t>(code)];
    constexpr int kEighthsClock = 24'000'000;  // 3 MHz counted in eighths
    return (kEighthsClock + eighths / 2) / eighths;
}

Parity decodeParity(std::uint16_t value) {
    switch ((value >> 8) & 0x7) {
        case 1:
            return Parity::Odd;
        case 2:
            return Parity::Even;
        case 3:
            return Parity::Mark;
        case 4:
            return Parity::Space;
        default:
            return Parity::None;
    }
}

StopBits decodeStopBits(std::uint16_t value) {
    switch ((value >> 11) & 0x3) {
        case 1:
            return StopBits::OnePointFive;
        case 2:
            return StopBits::Two;
        default:
            return StopBits::One;
    }
}

FlowControl decodeFlowControl(std::uint16_t index) {
    switch (index & 0xFF00) {
        case 0x0100:
            return FlowControl::RtsCts;
        case 0x0200:
            return FlowControl::DtrDsr;
        case 0x0400:
            return FlowControl::XonXoff;
        default:
            return FlowControl::None;
    }
}

}  // namespace

bool applyLineRequest(LineSettings& line, std::uint8_t request, std::uint16_t value,
                      std::uint16_t index) {
    switch (request) {
        case kSetBaudRate:
            line.baudRate = decodeBaudRate(value, index);
            return true;
        case kSetData:
            line.dataBits = value & 0xFF;
            line.parity = decodeParity(value);
            line.stopBits = decodeStopBits(value);
            return true;
        case kSetFlowControl:
            line.flowControl = decodeFlowControl(index);
            return true;
        case kSetLatencyTimer:
            line.latencyMs = value & 0xFF;
            return true;
        default:
            return false;
    }
}

std::int64_t characterTimeUs(const LineSettings& line) {
    const int parityBits = line.parity == Parity::None ? 0 : 1;
    // Stop bits in halves, so that one and a half counts exactly.
    const int stopHalves =
        line.stopBits == StopBits::One ? 2 : (line.stopBits == StopBits::Two ? 4 : 3);
    const std::int64_t halfBits = 2 * (1 + line.dataBits + parityBits) + stopHalves;
    const std::int64_t baud = line.baudRate > 0 ? line.baudRate : 1;
    return (halfBits * 1'000'000 + baud) / (2 * baud);
}

std::uint16_t eepromWord(std::uint16_t address) {
    switch (address) {
        case 1:
            return kVendorId;
        case 2:
            return kProductId;
        case 3:
            return kDeviceRelease;
        default:
            return 0;
    }
}

}  // namespace quarn::sim::ft232r
