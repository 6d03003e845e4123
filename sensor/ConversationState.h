#pragma once
// The flags and counters that tie the sensor's answers to the requests of
// the polling tick. The tick reads them to decide what to send; the reply
// decoder sets and clears them. Kept for the whole run.

#include <cstdint>

#include "link/DeviceIdentity.h"

namespace quarn::sensor {

struct ConversationState {
    bool readParametersPending = false;   // ask for the parameters on the next tick
    bool streamStartPending = false;      // ask for the live signal on the next tick
    std::int16_t ticksSinceIdentity = 0;  // ticks since the last identity cycle
    std::int16_t missedIdentities = 0;    // consecutive identity cycles without the sensor
    // Identity requests sent by the cycle so far: an identity seen after the
    // count has grown answers a request sent after that moment.
    std::uint32_t identityRequestsSent = 0;
    // A parameter read request has left and no reply has been taken whole
    // since. A parameter reply that arrives otherwise was not asked for: it
    // can only be line noise that happens to carry a matching checksum, and
    // it is not taken.
    bool parameterReadAsked = false;
    // The sensor whose parameter reply the lists show. When the identity
    // cycle finds another one behind the programmer (swapped within a cycle,
    // so the window stayed open), the lists are read again before any write.
    link::DeviceIdentity listsReportedBy;
    // An identity reply has confirmed, since the lists were read, that the
    // sensor they were read under is the one behind the programmer. The
    // identity a window opens on may be older than the sensor that answers
    // the first read, and an identity reply may be forged by noise, so no
    // write leaves until the lists' sensor has answered an identity request.
    // Cleared when a window opens and whenever the lists come to belong to
    // another identity; a read-back from the same sensor keeps it.
    bool listsSensorConfirmed = false;
};

}  // namespace quarn::sensor
