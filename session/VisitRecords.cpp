#include "session/VisitRecords.h"

#include "session/SensorSession.h"

namespace quarn::session {

VisitRecords::VisitRecords(SensorSession& session, const quarn::Clock& clock,
                           const quarn::HostServices& host)
    : session_(session),
      changeLog_(session, host),
      signalHistory_(clock, host, [&session] { return session.signal().heldPeak(); }),
      reportedParameters_(session) {
    session_.addListener(signalHistory_);
}

VisitRecords::~VisitRecords() {
    session_.removeListener(signalHistory_);
}

}  // namespace quarn::session
