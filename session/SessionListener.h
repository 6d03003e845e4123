#pragma once
// What happens in the sensor session, told to whoever shows it or keeps a
// record of it: the sensor window, the tool windows, the visit's records,
// the command-line tool. Every call comes after the session has done its own
// part, so its state already shows the event's result.

#include <cstdint>

#include "link/DeviceIdentity.h"
#include "sensor/ParameterTable.h"
#include "sensor/SensorReplies.h"

namespace quarn::session {

class SessionListener {
  public:
    virtual ~SessionListener() = default;

    // The conversation has started (each parameter is wanted at its load
    // value, the first read and stream request have left) or ended.
    virtual void sessionOpened() {}
    virtual void sessionClosed() {}
    // The value wanted for the parameter changed: a choice, a reply, a load.
    virtual void wantedChanged(sensor::Parameter /*parameter*/) {}
    // A parameter reply was taken; when it was not whole the parameters
    // from its first missing index on kept their state.
    virtual void parametersShown(const sensor::ParameterReply& /*reply*/) {}
    // A parameter write has left; the wanted values are the values written
    // and the last reported ones what the sensor last reported.
    virtual void parameterWriteSent() {}
    // The sensor acknowledged a parameter write.
    virtual void parameterWriteAcknowledged() {}
    // A live signal sample arrived (the live signal has taken it).
    virtual void signalShown(const sensor::SignalSample& /*sample*/) {}
    // The held peak is now this: a new peak, the hold running out, or the
    // fresh signal of an opening session (0).
    virtual void peakShown(std::int32_t /*peak*/) {}
    // No sample has come for 500 ms: the live signal is no longer news.
    virtual void signalLost() {}
    // The identity cycle found the sensor, or has missed it long enough to
    // say so.
    virtual void identityAnswered(const link::DeviceIdentity& /*identity*/) {}
    virtual void identityMissing() {}
    // The identity cycle has missed the sensor long enough to end the
    // session; whoever runs it closes it.
    virtual void sensorGone() {}
};

}  // namespace quarn::session
