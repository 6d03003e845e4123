#include "session/ChangeLog.h"

#include <algorithm>
#include <string>

#include "session/SensorSession.h"

namespace quarn::session {

ChangeLog::ChangeLog(SensorSession& session, const quarn::HostServices& host)
    : session_(session), host_(host) {
    session_.addListener(*this);
}

ChangeLog::~ChangeLog() {
    session_.removeListener(*this);
}

void ChangeLog::sessionClosed() {
    // The next opening may face another sensor: a refusal it repeats is
    // news again, and the parameters start without a complaint. A write
    // still unacknowledged, or acknowledged and awaiting its read-back,
    // stays as it is: an acknowledgement or a reply after the next opening
    // answers that opening's own write, perhaps by another sensor.
    unacknowledged_.clear();
    awaitingReadBack_.clear();
    bool cleared = false;
    for (std::optional<std::uint8_t>& insisting : insisting_) {
        cleared = cleared || insisting.has_value();
        insisting.reset();
    }
    if (cleared) {
        notifyChanged();
    }
}

void ChangeLog::parametersShown(const sensor::ParameterReply& reply) {
    // The parameters take the reply's values up to its first missing one;
    // each that took a value has nothing more to complain about.
    bool settled = false;
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        if (!reply[row.parameter]) {
            break;
        }
        std::optional<std::uint8_t>& insisting = insisting_[sensor::indexOf(row.parameter)];
        settled = settled || insisting.has_value();
        insisting.reset();
    }
    if (reply.whole()) {
        takeWholeReply(reply);
    } else if (!noteRefusal(reply) && settled) {
        notifyChanged();
    }
}

void ChangeLog::takeWholeReply(const sensor::ParameterReply& reply) {
    ParameterIndices indices{};
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        indices[sensor::indexOf(row.parameter)] = *reply[row.parameter];
    }
    if (!firstRead_) {
        firstRead_ = indices;
    }
    latestRead_ = indices;
    if (session_.identity().type == link::kZelDeviceType) {
        sensorIdentity_ = session_.identity();
    }
    for (std::size_t entry : awaitingReadBack_) {
        ParameterChange& written = change(entry);
        const std::int16_t reported = indices[sensor::indexOf(written.parameter)];
        written.readBack = reported == written.newIndex ? ReadBack::Verified : ReadBack::Differs;
        written.reportedIndex = reported;
    }
    awaitingReadBack_.clear();
    notifyChanged();
}

bool ChangeLog::noteRefusal(const sensor::ParameterReply& reply) {
    const std::optional<sensor::RefusedValue>& refused = reply.refused();
    if (!refused) {
        return false;
    }
    std::optional<std::uint8_t>& insisting = insisting_[sensor::indexOf(refused->parameter)];
    if (insisting == refused->wireValue) {
        return false;  // the read repeats every tick while the sensor insists
    }
    insisting = refused->wireValue;
    entries_.emplace_back(
        RefusedReplyValue{host_.wallClock(), refused->parameter, refused->wireValue});
    notifyChanged();
    return true;
}

void ChangeLog::parameterWriteSent() {
    bool added = false;
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        const std::int16_t written = session_.parameterMemory()[row.parameter].wanted;
        const std::int16_t reported = session_.parameterMemory()[row.parameter].lastReported;
        const auto pending = std::find_if(
            unacknowledged_.begin(), unacknowledged_.end(),
            [&](std::size_t entry) { return change(entry).parameter == row.parameter; });
        if (written == reported) {
            // Chosen back before the sensor acknowledged: the earlier value
            // is no longer on the wire and stays unacknowledged.
            if (pending != unacknowledged_.end()) {
                unacknowledged_.erase(pending);
            }
            continue;
        }
        // The same write repeated until acknowledged is one change; a new
        // choice while it repeats replaces it on the wire and is one more.
        if (pending != unacknowledged_.end()) {
            if (change(*pending).newIndex == written) {
                continue;
            }
            unacknowledged_.erase(pending);
        }
        entries_.emplace_back(ParameterChange{host_.wallClock(), row.parameter, reported, written});
        unacknowledged_.push_back(entries_.size() - 1);
        added = true;
    }
    if (added) {
        notifyChanged();
    }
}

void ChangeLog::parameterWriteAcknowledged() {
    if (unacknowledged_.empty()) {
        return;
    }
    for (std::size_t entry : unacknowledged_) {
        change(entry).acknowledged = true;
        awaitingReadBack_.push_back(entry);
    }
    unacknowledged_.clear();
    notifyChanged();
}

}  // namespace quarn::session
