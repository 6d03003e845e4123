#include "session/ReportedParameters.h"

#include "session/SensorSession.h"

namespace quarn::session {

ReportedParameters::ReportedParameters(SensorSession& session) : session_(session) {
    session_.addListener(*this);
}

ReportedParameters::~ReportedParameters() {
    session_.removeListener(*this);
}

// The decoder records the sensor behind a whole reply just after the session
// has taken it, so this is read when asked, not when the reply is shown.
const link::DeviceIdentity& ReportedParameters::sensor() const {
    return session_.conversation().listsReportedBy;
}

paramfile::ListIndices ReportedParameters::indices() const {
    paramfile::ListIndices indices{};
    if (state_ != ReportState::Reported) {
        return indices;
    }
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        if (sensor::carriedBy(row, sensor().firmwareVersion)) {
            indices[sensor::indexOf(row.parameter)] =
                session_.parameterMemory()[row.parameter].lastReported;
        }
    }
    return indices;
}

}  // namespace quarn::session
