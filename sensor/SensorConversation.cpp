#include "sensor/SensorConversation.h"

#include <limits>

#include "link/Commands.h"
#include "sensor/IdentityCycle.h"
#include "sensor/ParameterChangeCheck.h"
#include "sensor/ParameterWrite.h"

namespace quarn::sensor {

namespace {
constexpr bool kLogged = true;
constexpr bool kNotLogged = false;
constexpr std::uint8_t kStreamStart = 2;
}  // namespace

// One call: at most one parameter request, one stream request and one
// identity request, in this order.
void SensorConversation::conversationTick() {
    TickPayload payload{};

    if (sensorPresent()) {
        // Read before write: while a read is pending the lists may show
        // values the sensor never reported, so nothing is written. Nor is
        // anything written while the lists may belong to another sensor
        // than the one that answers now.
        if (state_.readParametersPending) {
            sender_.send(link::Command::GetParameters, payload, 0, kLogged);
            state_.parameterReadAsked = true;
        } else if (listsBelongToSensor() && parametersChanged()) {
            const std::int16_t count =
                buildParameterWrite(memory_, session_.identity.firmwareVersion, payload);
            sender_.send(link::Command::SetParameters, payload, count, kLogged);
            if (events_.parameterWriteSent) {
                events_.parameterWriteSent();
            }
        }
    }

    if (sensorPresent() && state_.streamStartPending) {
        payload[0] = kStreamStart;
        sender_.send(link::Command::SetStreaming, payload, 1, kLogged);
    }

    const std::int16_t between = ticksBetweenIdentityCycles(tickTimer_.interval());
    if (state_.ticksSinceIdentity < between) {
        ++state_.ticksSinceIdentity;
        return;
    }
    identityCycle();
}

bool SensorConversation::parametersChanged() const {
    return sensor::parametersChanged(memory_);
}

bool SensorConversation::listsBelongToSensor() const {
    return state_.listsSensorConfirmed && state_.listsReportedBy == session_.identity;
}

bool SensorConversation::sensorPresent() const {
    return session_.identity.type == link::kZelDeviceType;
}

// Judges the reply to the previous cycle's identity request, then asks again.
void SensorConversation::identityCycle() {
    if (sensorPresent()) {
        state_.missedIdentities = 0;
        if (events_.identityAnswered) {
            events_.identityAnswered(session_.identity);
        }
    } else {
        if (state_.missedIdentities < std::numeric_limits<std::int16_t>::max()) {
            ++state_.missedIdentities;
        }
        if (state_.missedIdentities >= kMissedCyclesForMissingText && events_.identityMissing) {
            events_.identityMissing();
        }
    }

    if (state_.missedIdentities >= kMissedCyclesForClose) {
        // The sensor has gone: closing must bring the main window back rather
        // than end the program. Whatever ends the conversation runs to
        // completion here.
        session_.endWithSensorWindow = false;
        if (events_.sensorGone) {
            events_.sensorGone();
        }
    }

    session_.identity.clear();
    const TickPayload none{};
    sender_.send(link::Command::GetIdentity, none, 0, kNotLogged);
    ++state_.identityRequestsSent;
    state_.ticksSinceIdentity = 0;
}

}  // namespace quarn::sensor
