// The sensor session alone, without any window: the technician's choice and
// drop-down as the session takes them, an opening and a closing as they
// reach the wire and the listeners, and a reply as it reaches the values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VirtualClock.h"
#include "session/SensorSession.h"
#include "support/SendingSide.h"
#include "unit/sensor/SensorFrames.h"

namespace quarn::session {
namespace {

using sensor::Parameter;
using testing::SentFrame;

// Writes down every event with what the session shows at that moment.
class EventLog final : public SessionListener {
  public:
    explicit EventLog(const SensorSession& session) : session_(session) {}
    std::vector<std::string> events;

    void sessionOpened() override { note("opened"); }
    void sessionClosed() override { note("closed"); }
    void wantedChanged(Parameter parameter) override {
        note("wanted " + std::to_string(sensor::indexOf(parameter)) + "=" +
             std::to_string(session_.parameterMemory()[parameter].wanted));
    }
    void parametersShown(const sensor::ParameterReply& reply) override {
        note(std::string("shown ") + (reply.whole() ? "whole" : "part"));
    }

  private:
    void note(const std::string& event) {
        events.push_back(event + (session_.isOpen() ? "" : " (closed)"));
    }
    const SensorSession& session_;
};

class SensorSessionTest : public ::testing::Test, public testing::SendingSide {
  protected:
    SensorSessionTest() {
        driver.addAdapter("QuarnProg");
        session.identity = {0x0101, "A123456789", 0x0102, 0x0200};
        sensorSession.addListener(log);
    }
    ~SensorSessionTest() override { sensorSession.removeListener(log); }

    std::vector<SentFrame> sent() {
        auto frames = testing::parseWrites(driver.writes);
        driver.writes.clear();
        return frames;
    }
    // The parameter writes among the frames sent.
    std::vector<SentFrame> writes() {
        std::vector<SentFrame> found;
        for (const SentFrame& frame : sent()) {
            if (frame.command == 4) {
                found.push_back(frame);
            }
        }
        return found;
    }
    void reply(const std::vector<std::uint8_t>& values) {
        const auto frame = testing::makeReply(3, values);
        sensorSession.replyDecoder().decode(frame.bytes, frame.length);
    }

    VirtualClock clock;
    SensorSession sensorSession{session, sender, monitor, clock, host};
    EventLog log{sensorSession};
    sensor::ParameterMemory& memory = sensorSession.parameterMemory();
};

TEST_F(SensorSessionTest, ChoicesAreRefusedOutsideTheValuesAndLowerTheEditFlag) {
    // Before the first opening nothing but "none" can be chosen.
    sensorSession.select(Parameter::Sensitivity, 3);
    EXPECT_EQ(memory[Parameter::Sensitivity].wanted, sensor::kNoValue);

    sensorSession.open();
    EXPECT_EQ(session.activeWindow, link::ActiveWindow::Sensor);
    EXPECT_EQ(sent(), (std::vector<SentFrame>{{2, {}}, {20, {2}}}));
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back(), "opened");
    EXPECT_EQ(memory[Parameter::Sensitivity].wanted, 4);  // the load values

    sensorSession.dropDown(Parameter::Sensitivity);
    EXPECT_TRUE(memory[Parameter::Sensitivity].beingEdited);
    log.events.clear();
    for (const std::int16_t refused : {-2, 9, 100}) {
        sensorSession.select(Parameter::Sensitivity, refused);
    }
    EXPECT_TRUE(memory[Parameter::Sensitivity].beingEdited) << "a refused choice is no choice";
    EXPECT_TRUE(log.events.empty());

    // The same value again lowers the flag without telling anyone.
    sensorSession.select(Parameter::Sensitivity, 4);
    EXPECT_FALSE(memory[Parameter::Sensitivity].beingEdited);
    EXPECT_TRUE(log.events.empty());
    sensorSession.select(Parameter::InstallationHeight, 2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"wanted 5=2"}));
}

TEST_F(SensorSessionTest, AReplyIsTakenUpToItsFirstUnusableValueBeforeAnyoneIsTold) {
    sensorSession.open();
    sensorSession.conversation().parameterReadAsked = true;
    log.events.clear();
    reply({7, 9, 4, 1, 1, 2});  // reaction speed 4 is past its values
    EXPECT_EQ(log.events, (std::vector<std::string>{"wanted 0=6", "wanted 1=8", "shown part"}));
    EXPECT_EQ(memory[Parameter::RelayOnTime].lastReported, 8);
    EXPECT_EQ(memory[Parameter::ReactionSpeed].wanted, 1);  // its load value stays
    EXPECT_TRUE(sensorSession.conversation().readParametersPending);
}

TEST_F(SensorSessionTest, ADroppedDownParameterIsNotWrittenUntilChosen) {
    sensorSession.open();
    sensorSession.conversation().parameterReadAsked = true;
    reply({5, 2, 2, 1, 1, 1});
    // The sensor confirms its identity: writes may leave.
    const auto identity = testing::makeReply(
        1, {0x01, 0x01, 'A', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x01, 0x02, 0x02, 0});
    sensorSession.replyDecoder().decode(identity.bytes, identity.length);
    sent();

    sensorSession.dropDown(Parameter::MainsFilter);
    sensorSession.select(Parameter::Sensitivity, 7);
    sensorSession.dropDown(Parameter::Sensitivity);
    clock.advance(300);
    EXPECT_TRUE(writes().empty()) << "held by the open list";
    sensorSession.select(Parameter::Sensitivity, 7);
    clock.advance(100);
    EXPECT_EQ(writes(), (std::vector<SentFrame>{{4, {8, 2, 2, 1, 1, 1}}}));
}

TEST_F(SensorSessionTest, ClosingStopsTheStreamOnceAndTheTick) {
    sensorSession.open();
    sent();
    log.events.clear();
    sensorSession.close();
    sensorSession.close();
    EXPECT_EQ(sent(), (std::vector<SentFrame>{{20, {0}}}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"closed (closed)"}));
    EXPECT_FALSE(sensorSession.tickTimer().enabled());
    clock.advance(2000);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace quarn::session
