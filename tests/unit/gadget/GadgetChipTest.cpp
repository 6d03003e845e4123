// The FT232R behind the USB gadget, on a virtual clock: its packets towards
// the host, the serial line's pace both ways, and its control requests.

#include "sim/gadget/GadgetChip.h"

#include <gtest/gtest.h>

#include "sim/DeviceCommands.h"
#include "sim/SimFrameCodec.h"
#include "sim/SimHarness.h"

namespace quarn::gadget {
namespace {

using sim::testing::Bytes;
using sim::testing::SimHarness;

constexpr std::uint8_t kVendorOut = 0x40;
constexpr std::uint8_t kVendorIn = 0xC0;

struct ChipOnSimulator : ::testing::Test {
    SimHarness sim;
    GadgetChip chip{sim.bus, sim.handle, sim.clock};

    // Every packet due over that many milliseconds, the line pumped each one.
    std::vector<Bytes> run(int ms) {
        std::vector<Bytes> packets;
        for (int i = 0; i < ms; ++i) {
            sim.clock.advance(1);
            chip.pump();
            if (auto packet = chip.packetDue()) {
                packets.push_back(*packet);
            }
        }
        return packets;
    }

    ControlAnswer vendor(std::uint8_t type, std::uint8_t request, std::uint16_t value,
                         std::uint16_t index = 0, std::uint16_t length = 0) {
        return chip.control(SetupRequest{type, request, value, index, length});
    }
};

TEST_F(ChipOnSimulator, IdleChipSendsStatusOnlyPacketsEveryLatencyPeriod) {
    const auto packets = run(100);
    ASSERT_EQ(packets.size(), 100u / 16u);
    for (const Bytes& packet : packets) {
        EXPECT_EQ(packet, (Bytes{0x01, 0x60}));
    }
    // A shorter latency timer, set by the host, gives more of them.
    EXPECT_FALSE(vendor(kVendorOut, sim::ft232r::kSetLatencyTimer, 2).stall);
    EXPECT_EQ(run(100).size(), 50u);
}

TEST_F(ChipOnSimulator, RequestAndReplyCrossTheLineAtItsBaudRate) {
    const Bytes request = sim::encodeFrame(sim::command::kGetIdentity, {});
    chip.acceptFromHost(request);
    // 9600 baud, 8N1: 1.042 ms a character; the programmer has the whole
    // frame only after that many characters' time.
    run(static_cast<int>(request.size()));
    EXPECT_EQ(sim.adapter.receivedFrames().size(), 0u);
    run(2);
    ASSERT_EQ(sim.adapter.receivedFrames().size(), 1u);

    Bytes replyBytes;
    for (const Bytes& packet : run(200)) {
        ASSERT_GE(packet.size(), 2u);
        ASSERT_LE(packet.size(), 64u);
        EXPECT_EQ(packet[0], 0x01);
        EXPECT_EQ(packet[1], 0x60);
        replyBytes.insert(replyBytes.end(), packet.begin() + 2, packet.end());
    }
    const auto replies = SimHarness::decode(replyBytes);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].command, sim::command::kIdentity);
}

TEST_F(ChipOnSimulator, RepliesTakeTheirCharacterTimeOnTheLine) {
    sim.request(sim::command::kGetIdentity);  // straight to the programmer
    run(sim::Adapter::kDefaultReplyDelayMs);
    const std::size_t before = sim.waiting();
    ASSERT_GT(before, 12u);
    // Ten milliseconds carry nine or ten characters at 9600 baud, not more.
    run(10);
    const std::size_t taken = before - sim.waiting();
    EXPECT_GE(taken, 9u);
    EXPECT_LE(taken, 10u);
}

TEST_F(ChipOnSimulator, TransmitBufferTakesOnlyWhatFits) {
    EXPECT_EQ(chip.transmitRoom(), 128);
    chip.acceptFromHost(Bytes(100, 0x55));
    EXPECT_EQ(chip.transmitRoom(), 28);
    chip.acceptFromHost(Bytes(64, 0x55));
    EXPECT_EQ(chip.transmitRoom(), 0);
    run(20);  // about nineteen characters went out on the line
    EXPECT_GE(chip.transmitRoom(), 18);
    EXPECT_LE(chip.transmitRoom(), 20);
}

TEST_F(ChipOnSimulator, PurgeTowardsLineKeepsWhatHasCrossedIt) {
    // A frame written, then a purge of the transmit side 10 ms later (as
    // before the program's next request): the frame's 7.3 ms on the line are
    // over, so the programmer has it, however late the chip is pumped.
    chip.acceptFromHost(sim::encodeFrame(sim::command::kGetIdentity, {}));
    sim.clock.advance(10);
    EXPECT_FALSE(vendor(kVendorOut, sim::ft232r::kReset, sim::ft232r::kPurgeTowardsLine).stall);
    EXPECT_EQ(sim.adapter.receivedFrames().size(), 1u);
    // A frame purged 3 ms after it was written is cut off on the line.
    chip.acceptFromHost(sim::encodeFrame(sim::command::kGetIdentity, {}));
    sim.clock.advance(3);
    vendor(kVendorOut, sim::ft232r::kReset, sim::ft232r::kPurgeTowardsLine);
    run(20);
    EXPECT_EQ(sim.adapter.receivedFrames().size(), 1u);
}

TEST_F(ChipOnSimulator, PurgeTowardsHostDropsWhatWaits) {
    sim.request(sim::command::kGetIdentity);
    sim.clock.advance(sim::Adapter::kDefaultReplyDelayMs);
    run(5);  // a few reply bytes now wait in the chip, the rest in the programmer
    EXPECT_FALSE(vendor(kVendorOut, sim::ft232r::kReset, sim::ft232r::kPurgeTowardsHost).stall);
    EXPECT_EQ(sim.waiting(), 0u);
    for (const Bytes& packet : run(40)) {
        EXPECT_EQ(packet.size(), 2u);
    }
}

TEST_F(ChipOnSimulator, VendorRequestsOfTheHostDrivers) {
    // ftdi_sio's and libftdi's set-up: reset, modem and flow control, 9600
    // baud, 8N1, latency; all taken.
    for (const auto& [request, value, index] :
         std::vector<std::tuple<std::uint8_t, std::uint16_t, std::uint16_t>>{
             {sim::ft232r::kReset, 0, 0},
             {sim::ft232r::kModemControl, 0x0303, 0},
             {sim::ft232r::kSetFlowControl, 0, 0x0100},
             {sim::ft232r::kSetBaudRate, 0x4138, 0},
             {sim::ft232r::kSetData, 0x0208, 0},
             {sim::ft232r::kSetLatencyTimer, 1, 0},
             {sim::ft232r::kSetBitMode, 0, 0}}) {
        EXPECT_FALSE(vendor(kVendorOut, request, value, index).stall) << int(request);
    }
    EXPECT_EQ(chip.line().baudRate, 9600);
    EXPECT_EQ(chip.line().parity, sim::ft232r::Parity::Even);
    EXPECT_EQ(chip.line().flowControl, sim::ft232r::FlowControl::RtsCts);

    EXPECT_EQ(vendor(kVendorIn, sim::ft232r::kGetLatencyTimer, 0, 0, 1).data, Bytes{1});
    EXPECT_EQ(vendor(kVendorIn, sim::ft232r::kPollModemStatus, 0, 0, 2).data, (Bytes{0x01, 0x60}));
    // An answer never runs past the request's length.
    EXPECT_EQ(vendor(kVendorIn, sim::ft232r::kPollModemStatus, 0, 0, 1).data, Bytes{0x01});
    // The EEPROM: the USB identity, then blank words.
    EXPECT_EQ(vendor(kVendorIn, sim::ft232r::kReadEeprom, 0, 1, 2).data, (Bytes{0x03, 0x04}));
    EXPECT_EQ(vendor(kVendorIn, sim::ft232r::kReadEeprom, 0, 2, 2).data, (Bytes{0x01, 0x60}));
    EXPECT_EQ(vendor(kVendorIn, sim::ft232r::kReadEeprom, 0, 0x7FFF, 2).data, (Bytes{0, 0}));

    // What the chip does not know, and the standard requests, it stalls.
    EXPECT_TRUE(vendor(kVendorOut, 0x42, 0).stall);
    EXPECT_TRUE(vendor(kVendorIn, 0x42, 0, 0, 8).stall);
    EXPECT_TRUE(vendor(0x80, 0x06, 0x0100, 0, 18).stall);
}

TEST_F(ChipOnSimulator, PowerUpRestoresTheChipsOwnSettings) {
    vendor(kVendorOut, sim::ft232r::kSetLatencyTimer, 2);
    chip.acceptFromHost(Bytes(50, 0x55));
    chip.powerUp(sim.handle);
    EXPECT_EQ(chip.line(), sim::ft232r::LineSettings{});
    EXPECT_EQ(chip.transmitRoom(), 128);
}

}  // namespace
}  // namespace quarn::gadget
