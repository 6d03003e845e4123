#pragma once
// The PC side of the polling conversation with the sensor. conversationTick
// runs once when the conversation opens and then on every tick of its timer;
// it only sends. It asks for the parameters, writes the ones wanted at
// another value than the sensor reported, asks for the live signal, and runs
// the identity cycle that judges whether the sensor is still there.

#include <functional>

#include "link/DeviceIdentity.h"
#include "link/MessageSender.h"
#include "platform/Timers.h"
#include "sensor/ConversationState.h"
#include "sensor/ParameterMemory.h"
#include "sensor/SessionState.h"

namespace quarn::sensor {

// What the identity cycle and the write tell whoever shows the conversation
// (each may be empty).
struct ConversationEvents {
    // The cycle found the sensor: the identity it answered with.
    std::function<void(const link::DeviceIdentity&)> identityAnswered;
    // The cycle has missed the sensor long enough to say so.
    std::function<void()> identityMissing;
    // The cycle has missed the sensor long enough to end the conversation.
    std::function<void()> sensorGone;
    // A parameter write has left, while the wanted values are those written.
    std::function<void()> parameterWriteSent;
};

class SensorConversation {
  public:
    // `tickTimer`'s interval sets the identity cycle's pace.
    SensorConversation(SessionState& session, link::MessageSender& sender, ParameterMemory& memory,
                       ConversationState& state, const quarn::Timer& tickTimer,
                       ConversationEvents events)
        : session_(session),
          sender_(sender),
          memory_(memory),
          state_(state),
          tickTimer_(tickTimer),
          events_(std::move(events)) {}

    void conversationTick();
    bool parametersChanged() const;

  private:
    void identityCycle();
    bool sensorPresent() const;
    // The wanted values were read from the sensor that answers now, and it
    // has confirmed its identity since.
    bool listsBelongToSensor() const;

    SessionState& session_;
    link::MessageSender& sender_;
    ParameterMemory& memory_;
    ConversationState& state_;
    const quarn::Timer& tickTimer_;
    ConversationEvents events_;
};

}  // namespace quarn::sensor
