// The gadget's fault commands change the simulated programmer as named, and
// refuse what they cannot read without changing anything.

#include "sim/gadget/FaultCommand.h"

#include <gtest/gtest.h>

#include "sim/DeviceCommands.h"
#include "sim/SimHarness.h"
#include "sim/ZelSensor.h"

namespace quarn::gadget {
namespace {

using sim::testing::SimHarness;

TEST(FaultCommand, DevicesBehindTheProgrammer) {
    SimHarness sim;
    EXPECT_EQ(applyFaultCommand(sim.adapter, "sensor=B000000001"), "");
    ASSERT_NE(sim.adapter.zelSensor(), nullptr);
    EXPECT_EQ(sim.adapter.zelSensor()->config().serial, "B000000001");

    EXPECT_EQ(applyFaultCommand(sim.adapter, "detach"), "");
    EXPECT_FALSE(sim.adapter.hasDevice());
    EXPECT_EQ(applyFaultCommand(sim.adapter, "reattach"), "");
    EXPECT_EQ(sim.adapter.zelSensor()->config().serial, "B000000001");
    EXPECT_NE(applyFaultCommand(sim.adapter, "reattach"), "");

    EXPECT_EQ(applyFaultCommand(sim.adapter, "other=0202"), "");
    ASSERT_TRUE(sim.adapter.hasDevice());
    EXPECT_EQ(sim.adapter.zelSensor(), nullptr);
    EXPECT_EQ(sim.adapter.device()->config().type, 0x0202);
}

TEST(FaultCommand, LineFaults) {
    SimHarness sim;
    EXPECT_EQ(applyFaultCommand(sim.adapter, "drop=1"), "");
    sim.request(sim::command::kGetIdentity);
    EXPECT_TRUE(sim.replies().empty());
    EXPECT_EQ(applyFaultCommand(sim.adapter, "drop=0"), "");
    EXPECT_EQ(applyFaultCommand(sim.adapter, "noise=a55a00"), "");
    EXPECT_EQ(sim.readAll(), (sim::testing::Bytes{0xA5, 0x5A, 0x00}));
    EXPECT_EQ(applyFaultCommand(sim.adapter, "delay=0"), "");
    EXPECT_EQ(sim.adapter.replyDelayMs(), 0);
    for (const char* command : {"corrupt=0.5", "short=0.25", "flood=100", "flood=0", "seed=7"}) {
        EXPECT_EQ(applyFaultCommand(sim.adapter, command), "") << command;
    }
}

TEST(FaultCommand, UnreadableCommandsChangeNothing) {
    SimHarness sim;
    for (const char* command : {"drop=2", "drop=", "drop=x", "noise=abc", "noise=zz", "flood=-1",
                                "other=xyz", "delay=1.5", "frobnicate", "=1"}) {
        EXPECT_NE(applyFaultCommand(sim.adapter, command), "") << command;
    }
    EXPECT_EQ(sim.adapter.replyDelayMs(), sim::Adapter::kDefaultReplyDelayMs);
    EXPECT_EQ(sim.adapter.zelSensor()->config().serial, sim::DeviceConfig{}.serial);
}

}  // namespace
}  // namespace quarn::gadget
