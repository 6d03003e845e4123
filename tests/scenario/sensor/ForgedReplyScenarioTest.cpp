// Frames the sensor never sent, cut out of line noise with a checksum that
// happens to match, and a sensor swapped while the window opens. Whatever
// arrives, a parameter write carries only values the sensor reported in a
// whole reply or values the technician picked, and goes only to the sensor
// whose reply filled the lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scenario/sensor/SensorSession.h"

namespace quarn::sensorwin {
namespace {

using sensor::Parameter;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kParameterReply = 3;
constexpr std::uint8_t kParameterWrite = 4;

sim::DeviceConfig Sensor(std::uint16_t firmware, sim::ZelParameters parameters,
                         const char* serial = "A123456789") {
    sim::DeviceConfig config;
    config.firmware = firmware;
    config.serial = serial;
    config.parameters = parameters;
    config.randomMotion = false;
    return config;
}

std::vector<sim::ReceivedFrame> Writes(const sim::Adapter& adapter) {
    std::vector<sim::ReceivedFrame> out;
    for (const auto& frame : adapter.receivedFrames()) {
        if (frame.command == kParameterWrite) {
            out.push_back(frame);
        }
    }
    return out;
}

class ForgedReplyScenario : public ::testing::Test {
  protected:
    // The window open, its first read and an identity cycle done.
    sim::Adapter& openSettled(const sim::DeviceConfig& config) {
        sim::Adapter& adapter = session.plug(config);
        session.start();
        EXPECT_TRUE(session.openWindow());
        session.clock.advance(1000);
        EXPECT_FALSE(window().conversation().readParametersPending);
        adapter.clearObservations();
        return adapter;
    }
    // The technician opens a list and picks an item.
    static void choose(ComboList& list, std::int16_t index) {
        list.dropDown();
        list.userSelect(index);
    }
    // Frames reaching the PC as a receive cycle would cut them out of noise.
    static void forge(sim::Adapter& adapter, std::uint8_t command, const Bytes& payload) {
        adapter.injectNoise(sim::encodeFrame(command, payload));
    }
    SensorWindow& window() { return session.window; }

    testing::SessionDirectory dir;
    testing::SensorSession session{dir.path.string()};
};

// Sensitivity 4 held; the forged frame reads as sensitivity 2 followed by a
// relay time no list holds. Seconds later the technician changes the mains
// filter: the write must carry sensitivity 4, and the forged 2 must be gone
// from the lists once a whole reply has been read.
TEST_F(ForgedReplyScenario, UnaskedPartialReplyNeverReachesAWrite) {
    sim::Adapter& adapter = openSettled(Sensor(0x0200, {4, 3, 1, 1, 0, 2}));
    forge(adapter, kParameterReply, {0x02, 0x94, 0x68, 0x43, 0xB2, 0x02, 0x03, 0x13});
    session.clock.advance(3000);
    EXPECT_EQ(window().parameterList(Parameter::Sensitivity).listIndex(), 3);

    choose(window().parameterList(Parameter::MainsFilter), 2);
    session.clock.advance(2000);
    const auto writes = Writes(adapter);
    ASSERT_FALSE(writes.empty());
    for (const auto& write : writes) {
        EXPECT_EQ(write.payload, (Bytes{4, 3, 1, 2, 0, 2}));
    }
    EXPECT_EQ(adapter.zelSensor()->parameters(), (sim::ZelParameters{4, 3, 1, 2, 0, 2}));
}

// The same while a read is asked for: the part that could be taken is shown,
// but the read stays pending, so the next tick asks again and the sensor's
// whole reply sets every list before anything is written.
TEST_F(ForgedReplyScenario, PartialReplyToARequestIsAskedAgainBeforeAnyWrite) {
    sim::Adapter& adapter = openSettled(Sensor(0x0200, {4, 3, 1, 1, 0, 2}));
    adapter.setDropReplyRate(1.0);  // the sensor's own replies are lost for now
    window().conversation().readParametersPending = true;
    session.clock.advance(100);
    forge(adapter, kParameterReply, {0x02, 0x94, 0x68});
    session.clock.advance(50);
    EXPECT_TRUE(window().conversation().readParametersPending);

    choose(window().parameterList(Parameter::HighTraffic), 1);
    session.clock.advance(500);
    EXPECT_TRUE(Writes(adapter).empty());
    adapter.setDropReplyRate(0.0);
    session.clock.advance(1500);
    const auto writes = Writes(adapter);
    for (const auto& write : writes) {
        EXPECT_EQ(write.payload[0], 4) << "the forged sensitivity was written";
    }
    EXPECT_EQ(window().parameterList(Parameter::Sensitivity).listIndex(), 3);
}

// A whole, well-formed reply that nobody asked for, with values the sensor
// does not hold, is not taken: the lists keep the sensor's values and the
// next write carries them.
TEST_F(ForgedReplyScenario, UnaskedWholeReplyIsNotTaken) {
    sim::Adapter& adapter = openSettled(Sensor(0x0200, {4, 3, 1, 1, 0, 2}));
    forge(adapter, kParameterReply, {9, 9, 2, 2, 1, 0});
    session.clock.advance(500);
    EXPECT_EQ(window().parameterList(Parameter::Sensitivity).listIndex(), 3);
    EXPECT_EQ(window().parameterMemory()[Parameter::Sensitivity].lastReported, 3);

    choose(window().parameterList(Parameter::ReactionSpeed), 0);
    session.clock.advance(1500);
    const auto writes = Writes(adapter);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().payload, (Bytes{4, 3, 0, 1, 0, 2}));
    EXPECT_EQ(adapter.zelSensor()->parameters(), (sim::ZelParameters{4, 3, 0, 1, 0, 2}));
}

// Forged acknowledgements, stream acknowledgements and an identity of
// another firmware lead to reads, never to writes of values nobody chose
// nor to a write of the length the forged firmware calls for.
TEST_F(ForgedReplyScenario, OtherForgedRepliesLeadOnlyToReads) {
    sim::Adapter& adapter = openSettled(Sensor(0x0200, {4, 3, 1, 1, 0, 2}));
    forge(adapter, 5, {});
    forge(adapter, 21, {0x77});
    // The same serial with firmware 0x0100: the sensor's own reply, read
    // under it, shows no height.
    forge(adapter, 1,
          {0x01, 0x01, 'A', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x01, 0x02, 0x01, 0x00});
    session.clock.advance(150);
    choose(window().parameterList(Parameter::Sensitivity), 6);
    session.clock.advance(3000);
    for (const auto& write : Writes(adapter)) {
        EXPECT_EQ(write.payload, (Bytes{7, 3, 1, 1, 0, 2}));
    }
    // Once the sensor's own identity is back, a pick is written whole.
    choose(window().parameterList(Parameter::Sensitivity), 6);
    session.clock.advance(1500);
    EXPECT_EQ(adapter.zelSensor()->parameters(), (sim::ZelParameters{7, 3, 1, 1, 0, 2}));
}

// The window opens on the identity of sensor A (no height); in that same
// moment A is swapped for B, which carries the height. B's first reply is
// read under A's identity, and the technician picks within 50 ms of it.
// Nothing may reach B before its lists have been read under its own
// identity; then B gets a 6-byte write of its own values and the pick made
// after that read.
TEST_F(ForgedReplyScenario, SwapWhileTheWindowOpensWritesNothingUntilReadUnderTheNewIdentity) {
    sim::Adapter& adapter = session.plug(Sensor(0x0100, {2, 2, 0, 0, 0, 0}, "A000000001"));
    session.start();
    bool swapped = false;
    window().observe([&] {
        if (!swapped && window().loaded() && !window().visible()) {  // just before the load
            adapter.attachDevice(Sensor(0x0200, {8, 4, 2, 1, 1, 2}, "B000000002"));
            swapped = true;
        }
    });
    ASSERT_TRUE(session.runUntil([&] { return window().visible(); }, 10000, 1));
    ASSERT_TRUE(
        session.runUntil([&] { return !window().conversation().readParametersPending; }, 1000, 1));
    session.clock.advance(30);
    choose(window().parameterList(Parameter::RelayOnTime), 6);
    session.clock.advance(150);
    EXPECT_TRUE(Writes(adapter).empty()) << "written before B's identity was known";

    // Once B has been read under its own identity, a pick is written whole.
    session.clock.advance(2000);
    EXPECT_EQ(window().conversation().listsReportedBy.serial, "B000000002");
    EXPECT_EQ(window().parameterList(Parameter::InstallationHeight).listIndex(), 2);
    choose(window().parameterList(Parameter::RelayOnTime), 6);
    session.clock.advance(1000);
    const auto writes = Writes(adapter);
    ASSERT_FALSE(writes.empty());
    for (const auto& write : writes) {
        EXPECT_EQ(write.payload, (Bytes{8, 7, 2, 1, 1, 2}));
    }
}

}  // namespace
}  // namespace quarn::sensorwin
