#pragma once
// The FTDI FT232R as a USB device, apart from how it is reached: its vendor
// requests, its serial line settings, its packet format towards the host
// and its EEPROM. The libusb stand-in and the USB gadget both present a
// simulated adapter as this chip and share this description of it.

#include <array>
#include <cstdint>

namespace quarn::sim::ft232r {

// The chip's vendor requests (bRequest).
enum Request : std::uint8_t {
    kReset = 0x00,
    kModemControl = 0x01,
    kSetFlowControl = 0x02,
    kSetBaudRate = 0x03,
    kSetData = 0x04,
    kPollModemStatus = 0x05,
    kSetEventChar = 0x06,
    kSetErrorChar = 0x07,
    kSetLatencyTimer = 0x09,
    kGetLatencyTimer = 0x0A,
    kSetBitMode = 0x0B,
    kReadEeprom = 0x90,
};
// The values of the reset request: the whole port, the FIFO towards the
// serial line, the FIFO towards the host.
inline constexpr std::uint16_t kResetPort = 0;
inline constexpr std::uint16_t kPurgeTowardsLine = 1;
inline constexpr std::uint16_t kPurgeTowardsHost = 2;

inline constexpr std::uint16_t kVendorId = 0x0403;
inline constexpr std::uint16_t kProductId = 0x6001;
inline constexpr std::uint16_t kDeviceRelease = 0x0600;  // bcdDevice: tells an R chip

inline constexpr unsigned char kBulkInEndpoint = 0x81;
inline constexpr unsigned char kBulkOutEndpoint = 0x02;
// Bulk packets at full speed; every IN packet is led by two status bytes.
inline constexpr int kPacketSize = 64;
inline constexpr int kStatusBytes = 2;
inline constexpr int kPacketData = kPacketSize - kStatusBytes;
// The modem status and line status bytes (transmitter empty) that lead every
// bulk IN packet, as an idle FT232R sends them; also the answer to the
// modem status request.
inline constexpr std::array<std::uint8_t, kStatusBytes> kIdleStatus{0x01, 0x60};
// Bytes the chip buffers towards the serial line before it refuses more.
inline constexpr int kTransmitBuffer = 128;
// Bytes it buffers from the serial line towards the host.
inline constexpr int kReceiveBuffer = 256;
// Words in its EEPROM, read with kReadEeprom (index: the word's address).
inline constexpr int kEepromWords = 64;

enum class Parity { None, Odd, Even, Mark, Space };
enum class StopBits { One, OnePointFive, Two };
enum class FlowControl { None, RtsCts, DtrDsr, XonXoff };

// The serial line settings a chip holds. The defaults are the chip's own
// after power-up.
struct LineSettings {
    int baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    FlowControl flowControl = FlowControl::None;
    int latencyMs = 16;

    bool operator==(const LineSettings&) const = default;
};

// Applies a request that changes the line settings (baud rate, data format,
// flow control, latency timer). Returns false, changing nothing, for any
// other request.
bool applyLineRequest(LineSettings& line, std::uint8_t request, std::uint16_t value,
                      std::uint16_t index);

// Microseconds one character takes on the line: start bit, data bits,
// parity bit and stop bits at the baud rate.
std::int64_t characterTimeUs(const LineSettings& line);

// A word of the EEPROM as the chip leaves the factory with this adapter's
// USB identity: vendor, product, release; the rest blank (every CBUS pin at
// its default function, so a host driver finds no GPIO). Addresses past the
// EEPROM read as blank.
std::uint16_t eepromWord(std::uint16_t address);

}  // namespace quarn::sim::ft232r
