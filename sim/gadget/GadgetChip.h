#pragma once
// The FT232R behind the USB gadget: what the chip does between the host's
// USB requests and the simulated programmer on its serial line. It answers
// the control requests, buffers the host's bulk OUT bytes and moves them to
// the programmer at the line's baud rate, takes the programmer's replies at
// the same pace, and forms the bulk IN packets: 64 bytes at most, each led
// by the two status bytes, sent when 62 bytes are waiting or when the latency
// timer runs out (then with whatever waits, status bytes alone when idle).
//
// No I/O and no threads: the gadget daemon calls it under one lock, and the
// time comes from a Clock, so tests run it on a virtual clock.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/D2xxDriver.h"
#include "platform/Timers.h"
#include "sim/Ft232r.h"

namespace quarn::gadget {

// A USB SETUP packet, as the gadget's function receives it.
struct SetupRequest {
    std::uint8_t requestType = 0;
    std::uint8_t request = 0;
    std::uint16_t value = 0;
    std::uint16_t index = 0;
    std::uint16_t length = 0;
};

// The chip's answer: stall, or accept (with the data stage for a request
// towards the host, never longer than the request's length).
struct ControlAnswer {
    bool stall = false;
    std::vector<std::uint8_t> data;
};

class GadgetChip {
  public:
    // The programmer is reached through the bus by the handle, already open.
    GadgetChip(D2xxDriver& bus, FtHandle programmer, const Clock& clock);

    // The chip powered up again behind a new handle to the programmer (the
    // gadget plugged in again): power-up line settings, empty buffers.
    void powerUp(FtHandle programmer);

    ControlAnswer control(const SetupRequest& setup);

    // Bytes the transmit buffer takes now; the host's next bulk OUT packet
    // waits (the chip answers NAK) while fewer than a packet's worth are free.
    int transmitRoom() const;
    // A bulk OUT packet from the host; bytes beyond the buffer's room are lost.
    void acceptFromHost(std::span<const std::uint8_t> packet);
    // Moves bytes over the serial line both ways, as far as the baud rate
    // allowed since the last call.
    void pump();
    // The bulk IN packet due now, if any; taking it restarts the latency timer.
    std::optional<std::vector<std::uint8_t>> packetDue();

    const sim::ft232r::LineSettings& line() const { return line_; }

  private:
    ControlAnswer vendorOut(const SetupRequest& setup);
    ControlAnswer vendorIn(const SetupRequest& setup) const;
    void purgeTowardsHost();
    void purgeTowardsLine();
    // Hands the programmer the host's characters that have crossed the line.
    void sendCrossedCharacters(std::int64_t nowUs);
    // True when one more of the programmer's characters has crossed the line
    // towards the chip: while characters wait, the line earns the time passed
    // and spends one character time on each; idle, it earns nothing.
    bool lineTakesCharacter(std::int64_t& creditUs, bool waiting, std::int64_t elapsedUs) const;

    D2xxDriver& bus_;
    FtHandle programmer_;
    const Clock& clock_;
    sim::ft232r::LineSettings line_;
    // A character from the host and when it has crossed the line: each
    // starts when the one before it is through, or when it arrived.
    struct LineCharacter {
        std::uint8_t byte;
        std::int64_t doneUs;
    };
    std::deque<LineCharacter> towardsLine_;
    std::deque<std::uint8_t> towardsHost_;
    std::int64_t lineInCreditUs_ = 0;
    std::int64_t lastPumpUs_ = 0;
    std::int64_t lastPacketMs_ = 0;
};

}  // namespace quarn::gadget
