#include "sim/gadget/GadgetChip.h"

#include <algorithm>

namespace quarn::gadget {
namespace {

using namespace sim::ft232r;  // the chip's requests, packets and line settings

constexpr std::uint8_t kDirectionIn = 0x80;
constexpr std::uint8_t kTypeMask = 0x60;
constexpr std::uint8_t kTypeVendor = 0x40;

ControlAnswer accept(std::vector<std::uint8_t> data = {}) {
    return ControlAnswer{false, std::move(data)};
}
ControlAnswer stall() {
    return ControlAnswer{true, {}};
}

}  // namespace

GadgetChip::GadgetChip(D2xxDriver& bus, FtHandle programmer, const Clock& clock)
    : bus_(bus),
      programmer_(programmer),
      clock_(clock),
      lastPumpUs_(clock.nowMs() * 1000),
      lastPacketMs_(clock.nowMs()) {}

void GadgetChip::powerUp(FtHandle programmer) {
    programmer_ = programmer;
    line_ = LineSettings{};
    towardsLine_.clear();
    towardsHost_.clear();
    lastPacketMs_ = clock_.nowMs();
}

ControlAnswer GadgetChip::control(const SetupRequest& setup) {
    if ((setup.requestType & kTypeMask) != kTypeVendor) {
        return stall();  // the standard requests are the USB stack's own
    }
    ControlAnswer answer =
        (setup.requestType & kDirectionIn) != 0 ? vendorIn(setup) : vendorOut(setup);
    if (answer.data.size() > setup.length) {
        answer.data.resize(setup.length);
    }
    return answer;
}

ControlAnswer GadgetChip::vendorOut(const SetupRequest& setup) {
    if (applyLineRequest(line_, setup.request, setup.value, setup.index)) {
        return accept();
    }
    switch (setup.request) {
        case kReset:
            if (setup.value == kResetPort || setup.value == kPurgeTowardsHost) {
                purgeTowardsHost();
            }
            if (setup.value == kResetPort || setup.value == kPurgeTowardsLine) {
                purgeTowardsLine();
            }
            return accept();
        case kModemControl:
        case kSetEventChar:
        case kSetErrorChar:
        case kSetBitMode:
            return accept();  // taken, and of no consequence for the simulation
        default:
            return stall();
    }
}

ControlAnswer GadgetChip::vendorIn(const SetupRequest& setup) const {
    switch (setup.request) {
        case kPollModemStatus:
            return accept({kIdleStatus.begin(), kIdleStatus.end()});
        case kGetLatencyTimer:
            return accept({static_cast<std::uint8_t>(line_.latencyMs)});
        case kReadEeprom: {
            const std::uint16_t word = eepromWord(setup.index);
            return accept(
                {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)});
        }
        default:
            return stall();
    }
}

void GadgetChip::purgeTowardsHost() {
    towardsHost_.clear();
    bus_.purge(programmer_, ft::kPurgeRx);
}

void GadgetChip::purgeTowardsLine() {
    // What has crossed the line by now is the programmer's; the rest goes.
    sendCrossedCharacters(clock_.nowMs() * 1000);
    towardsLine_.clear();
    bus_.purge(programmer_, ft::kPurgeTx);
}

int GadgetChip::transmitRoom() const {
    return std::max(0, kTransmitBuffer - static_cast<int>(towardsLine_.size()));
}

void GadgetChip::acceptFromHost(std::span<const std::uint8_t> packet) {
    const std::int64_t nowUs = clock_.nowMs() * 1000;
    const std::size_t taken = std::min(packet.size(), static_cast<std::size_t>(transmitRoom()));
    std::int64_t startUs =
        towardsLine_.empty() ? nowUs : std::max(nowUs, towardsLine_.back().doneUs);
    for (std::size_t i = 0; i < taken; ++i) {
        startUs += characterTimeUs(line_);
        towardsLine_.push_back(LineCharacter{packet[i], startUs});
    }
}

void GadgetChip::sendCrossedCharacters(std::int64_t nowUs) {
    while (!towardsLine_.empty() && towardsLine_.front().doneUs <= nowUs) {
        unsigned char byte = towardsLine_.front().byte;
        FtDword written = 0;
        bus_.write(programmer_, &byte, 1, &written);
        towardsLine_.pop_front();
    }
}

bool GadgetChip::lineTakesCharacter(std::int64_t& creditUs, bool waiting,
                                    std::int64_t elapsedUs) const {
    if (!waiting) {
        creditUs = 0;  // an idle line saves no time for later
        return false;
    }
    creditUs += elapsedUs;
    const std::int64_t characterUs = characterTimeUs(line_);
    if (creditUs < characterUs) {
        return false;
    }
    creditUs -= characterUs;
    return true;
}

void GadgetChip::pump() {
    const std::int64_t nowUs = clock_.nowMs() * 1000;
    const std::int64_t elapsedUs = nowUs - lastPumpUs_;
    lastPumpUs_ = nowUs;
    sendCrossedCharacters(nowUs);
    // The time passed counts once; each further character of the same pump
    // only spends what is left.
    std::int64_t elapsed = elapsedUs;
    for (;;) {
        FtDword waiting = 0;
        const bool fromLine = towardsHost_.size() < static_cast<std::size_t>(kReceiveBuffer) &&
                              bus_.getQueueStatus(programmer_, &waiting) == ft::kOk && waiting > 0;
        if (!lineTakesCharacter(lineInCreditUs_, fromLine, elapsed)) {
            break;
        }
        elapsed = 0;
        unsigned char byte = 0;
        FtDword got = 0;
        if (bus_.read(programmer_, &byte, 1, &got) != ft::kOk || got != 1) {
            break;
        }
        towardsHost_.push_back(byte);
    }
}

std::optional<std::vector<std::uint8_t>> GadgetChip::packetDue() {
    const std::int64_t nowMs = clock_.nowMs();
    const bool full = towardsHost_.size() >= static_cast<std::size_t>(kPacketData);
    if (!full && nowMs - lastPacketMs_ < std::max(1, line_.latencyMs)) {
        return std::nullopt;
    }
    const auto carried = static_cast<std::ptrdiff_t>(
        std::min(towardsHost_.size(), static_cast<std::size_t>(kPacketData)));
    std::vector<std::uint8_t> packet(kIdleStatus.begin(), kIdleStatus.end());
    packet.insert(packet.end(), towardsHost_.begin(), towardsHost_.begin() + carried);
    towardsHost_.erase(towardsHost_.begin(), towardsHost_.begin() + carried);
    lastPacketMs_ = nowMs;
    return packet;
}

}  // namespace quarn::gadget
