#pragma once
// The records of the visit, kept by the session for the whole run whether
// any window shows them or not: the parameters as first read and every
// change written (the change log), the last ten minutes of the live signal
// (the signal history), and whether the last reported values are the
// sensor's whole set (the reported parameters).

#include "platform/HostServices.h"
#include "platform/Timers.h"
#include "session/ChangeLog.h"
#include "session/ReportedParameters.h"
#include "session/SignalHistory.h"

namespace quarn::session {

class SensorSession;

class VisitRecords {
  public:
    // Listens to the session; everything given must outlive the records.
    VisitRecords(SensorSession& session, const quarn::Clock& clock,
                 const quarn::HostServices& host);
    ~VisitRecords();
    VisitRecords(const VisitRecords&) = delete;
    VisitRecords& operator=(const VisitRecords&) = delete;

    ChangeLog& changeLog() { return changeLog_; }
    SignalHistory& signalHistory() { return signalHistory_; }
    ReportedParameters& reportedParameters() { return reportedParameters_; }

  private:
    SensorSession& session_;
    ChangeLog changeLog_;
    SignalHistory signalHistory_;
    ReportedParameters reportedParameters_;
};

}  // namespace quarn::session
