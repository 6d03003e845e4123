#pragma once
// The polling tick with everything it touches: the link down to a fake
// driver that records the written frames, the parameter memory, a status
// bar that shows the identity cycle's events as the sensor window does, and
// a timer for the tick interval.

#include <memory>
#include <string>
#include <vector>

#include "app/TrafficMonitor.h"
#include "link/MessageSender.h"
#include "link/UsbLink.h"
#include "platform/VirtualClock.h"
#include "platform/controls/Indicators.h"
#include "sensor/ConversationState.h"
#include "sensor/IdentityCycle.h"
#include "sensor/ParameterMemory.h"
#include "sensor/ParameterTable.h"
#include "sensor/SensorConversation.h"
#include "sensor/SessionState.h"
#include "support/FakeHost.h"
#include "support/RecordingDriver.h"
#include "support/SendingSide.h"
#include "unit/sensor/SensorFrames.h"

namespace quarn::testing {

// One parameter's wanted value, chosen as the technician's click chooses it.
struct ParameterChoice {
    sensor::ParameterMemory& memory;
    sensor::Parameter parameter;
    void choose(std::int16_t index) const {
        memory[parameter].wanted = index;
        memory[parameter].beingEdited = false;
    }
};

class ConversationRig : public SendingSide {
  public:
    ConversationRig() {
        driver.addAdapter("QuarnProg");
        driver.recording = false;
        monitor.show();
        timer->setInterval(100);
        bar.addPanel("identity");
        session.texts[30] = "Sensore assente";
        // The load values, which the sensor last reported.
        for (const sensor::ParameterRow& row : sensor::kParameterTable) {
            memory[row.parameter].wanted = row.loadSelection;
            memory[row.parameter].lastReported = row.loadSelection;
        }
        session.identity = {0x0101, "A123456789", 0x0102, 0x0200};
        listsReadFromSensor();
    }

    // The lists hold a whole reply of the sensor that answers now, and its
    // identity has been confirmed since.
    void listsReadFromSensor() {
        state.listsReportedBy = session.identity;
        state.listsSensorConfirmed = true;
    }

    std::vector<SentFrame> sent() const { return parseWrites(driver.writes); }
    void clearSent() {
        driver.writes.clear();
        monitor.sentFrames.setText("");
    }
    const std::string& logged() const { return monitor.sentFrames.text(); }

    VirtualClock clock;
    std::unique_ptr<Timer> timer = clock.createTimer();
    StatusBar bar{"StatusBar"};
    sensor::ParameterMemory memory;
    ParameterChoice sensitivity{memory, sensor::Parameter::Sensitivity};
    ParameterChoice relayOnTime{memory, sensor::Parameter::RelayOnTime};
    ParameterChoice reactionSpeed{memory, sensor::Parameter::ReactionSpeed};
    ParameterChoice mainsFilter{memory, sensor::Parameter::MainsFilter};
    ParameterChoice highTraffic{memory, sensor::Parameter::HighTraffic};
    ParameterChoice height{memory, sensor::Parameter::InstallationHeight};
    sensor::ConversationState state;
    std::vector<std::size_t> unloadsAtWrite;  // frames written when each unload ran
    sensor::SensorConversation conversation{
        session,
        sender,
        memory,
        state,
        *timer,
        sensor::ConversationEvents{[this](const link::DeviceIdentity& identity) {
                                       bar.setPanelText("identity",
                                                        sensor::identityStatusText(identity));
                                   },
                                   [this] { bar.setPanelText("identity", session.texts[30]); },
                                   [this] { unloadsAtWrite.push_back(driver.writes.size()); },
                                   {}}};
};

}  // namespace quarn::testing
