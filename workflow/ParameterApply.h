#pragma once
// Applying a set of parameter values to the sensor of the open session, the
// way a technician does it by hand: the session's wanted values are set, so
// the conversation's own change check writes them once and repeats the
// write until the sensor acknowledges it; the read that follows the
// acknowledgement brings the sensor's values back, and they are compared
// with the wanted ones. The apply only chooses values and watches the
// conversation's state; it sends nothing itself. The outcome
// is given only once the sensor's next identity answer confirms that the
// sensor that took the write is still the one it was meant for.
//
// It never lets a write meant for one sensor reach another: when the sensor
// goes, or another serial number answers, it stops and puts the wanted
// values back to what the sensor last reported, so that nothing more is
// written.

#include <cstdint>
#include <optional>
#include <vector>

#include "link/DeviceIdentity.h"
#include "paramfile/ParameterFile.h"
#include "platform/Timers.h"
#include "sensor/ParameterTable.h"
#include "session/SensorSession.h"

namespace quarn::workflow {

enum class ApplyOutcome {
    Pending,          // still writing or reading back
    Verified,         // the sensor reports every wanted value
    Differences,      // the sensor reports other values for some parameters
    NotAcknowledged,  // no acknowledgement within kAcknowledgeLimitMs
    SensorLost,       // an identity request went unanswered, or the session closed
    SensorSwapped,    // another sensor (serial number) answers
};

// A parameter whose read-back differs from the value written.
struct ParameterDifference {
    sensor::Parameter parameter = sensor::Parameter::Sensitivity;
    std::int16_t wanted = 0;
    std::int16_t reported = 0;
};

class ParameterApply {
  public:
    static constexpr std::int64_t kAcknowledgeLimitMs = 5000;

    // All must outlive the apply.
    ParameterApply(session::SensorSession& session, const quarn::Clock& clock);

    // Starts applying `wanted` (list indices; a parameter without an index,
    // or one the sensor does not carry, keeps its wanted value). The
    // session must be open with the sensor's parameters read: otherwise the
    // outcome is SensorLost at once. When the sensor already holds every
    // wanted value nothing is written and the outcome is Verified.
    void start(const paramfile::ListIndices& wanted);

    // Looks at the conversation; call after every step of the clock.
    ApplyOutcome check();

    ApplyOutcome outcome() const { return outcome_; }
    bool acknowledged() const { return acknowledged_; }
    const std::vector<ParameterDifference>& differences() const { return differences_; }
    // The sensor the values were meant for.
    const link::DeviceIdentity& sensor() const { return sensor_; }

  private:
    void finish(ApplyOutcome outcome);
    void restoreReportedValues();
    bool otherSensorAnswers() const;

    session::SensorSession& session_;
    const quarn::Clock& clock_;
    paramfile::ListIndices wanted_{};
    link::DeviceIdentity sensor_;
    std::int64_t startMs_ = 0;
    bool acknowledged_ = false;
    // The identity requests sent when the read-back was taken.
    std::optional<std::uint32_t> requestsAtReadBack_;
    ApplyOutcome outcome_ = ApplyOutcome::Pending;
    std::vector<ParameterDifference> differences_;
};

}  // namespace quarn::workflow
