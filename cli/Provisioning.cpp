#include "cli/Provisioning.h"

#include <algorithm>

#include "cli/ApplyReport.h"
#include "cli/ChangeRecordLog.h"
#include "cli/Outcome.h"
#include "paramfile/FileComparison.h"
#include "paramfile/FileDomain.h"
#include "paramfile/LocalTime.h"
#include "platform/ExitStatus.h"
#include "session/VisitRecords.h"
#include "workflow/ParameterApply.h"

namespace quarn::cli {

namespace {

using Found = HeadlessSession::Found;

// Identity requests in a row without an answer after which the programmer
// counts as empty, so that the sensor done last is taken again when it is
// plugged back in (one missed answer may be a reply lost on the line).
constexpr int kMissesForEmpty = 2;

}  // namespace

std::string provisionedLine(const ProvisionedSensor& sensor) {
    std::string changes;
    for (const std::string& change : sensor.changes) {
        changes += (changes.empty() ? "" : ",") + change;
    }
    return "{\"time\":" + paramfile::jsonStringText(sensor.time) +
           ",\"serial\":" + paramfile::jsonStringText(wellFormedUtf8(sensor.serial)) +
           ",\"result\":" + paramfile::jsonStringText(sensor.result) + ",\"changes\":[" + changes +
           "],\"reason\":" +
           (sensor.reason.empty() ? std::string("null")
                                  : paramfile::jsonStringText(sensor.reason)) +
           "}";
}

ProvisionLoop::ProvisionLoop(HeadlessSession& session, ProvisionSettings settings,
                             std::ostream& out, std::ostream& err)
    : session_(session), settings_(std::move(settings)), out_(out), err_(err) {}

int ProvisionLoop::run() {
    err_ << "waiting for a sensor behind the programmer (Ctrl+C ends)\n";
    // The sensor done last, while it is still behind the programmer.
    std::optional<std::string> lastSerial;
    for (;;) {
        std::string answered;
        int misses = 0;
        bool otherDeviceSaid = false;
        const auto wanted = [&](const link::DeviceIdentity& identity) {
            if (identity.type == 0) {
                if (++misses >= kMissesForEmpty) {
                    lastSerial.reset();
                    otherDeviceSaid = false;
                }
                return false;
            }
            misses = 0;
            if (identity.type != link::kZelDeviceType) {
                if (!otherDeviceSaid) {
                    err_ << "the device behind the programmer is not a Zel sensor (type "
                         << paramfile::deviceWordText(identity.type) << "): waiting for one\n";
                    otherDeviceSaid = true;
                }
                return false;
            }
            if (lastSerial && identity.serial == *lastSerial) {
                return false;
            }
            answered = identity.serial;
            return true;
        };
        const Found found = session_.openSensor(wanted, HeadlessSession::Wait::UntilStopped);
        if (answered.empty()) {  // stopped, or unplugged, with no sensor under way
            if (found == Found::NoProgrammer) {
                message_ = "the programmer was unplugged; " + tally();
                err_ << message_ << '\n';
                return kExitNoProgrammer;
            }
            message_ = tally();
            return kExitDone;
        }
        ProvisionedSensor sensor;
        sensor.serial = answered;
        switch (found) {
            case Found::Sensor:
                sensor = provision();
                break;
            case Found::TimedOut:
                sensor.result = "timed_out";
                sensor.reason = "time-out: the sensor did not send its parameters within " +
                                secondsText(settings_.timeoutS) + " s";
                break;
            case Found::Stopped:
                sensor.result = "interrupted";
                sensor.reason = "interrupted before the sensor's parameters were read";
                break;
            case Found::NoSensor:
            case Found::NoProgrammer:
            case Found::OtherDevice:
            case Found::Ended:
                sensor.result = "sensor_lost";
                sensor.reason = "the sensor stopped answering before its parameters were read";
                break;
        }
        if (session_.programmerLost()) {
            sensor.result = "sensor_lost";
            sensor.reason = "the programmer was unplugged";
        }
        session_.closeSensor();
        lastSerial = answered;
        const bool interrupted = sensor.result == "interrupted";
        finish(std::move(sensor));
        if (session_.programmerLost()) {
            message_ = "the programmer was unplugged; " + tally();
            err_ << message_ << '\n';
            return kExitNoProgrammer;
        }
        if (interrupted) {
            message_ = "interrupted; " + tally();
            return kExitInterrupted;
        }
    }
}

ProvisionedSensor ProvisionLoop::provision() {
    const link::DeviceIdentity device = session_.device();
    ProvisionedSensor sensor;
    sensor.serial = device.serial;
    const paramfile::FileComparison comparison =
        paramfile::compareWithSensor(settings_.file, session_.reportedIndices(), device);
    if (!comparison.canApply) {
        sensor.result = "refused";
        sensor.reason = "the file cannot be applied to this sensor";
        return sensor;
    }
    for (const paramfile::ParameterComparison& entry : comparison.parameters) {
        if (entry.agreement == paramfile::Agreement::NotApplicable && entry.fileIndex) {
            err_ << "note: " << fileKey(entry.parameter) << " is left out: sensor " << device.serial
                 << " (firmware " << paramfile::deviceWordText(device.firmwareVersion)
                 << ") does not carry it\n";
        }
    }
    const std::vector<session::ChangeLogEntry>& entries =
        session_.session().records().changeLog().entries();
    const std::size_t first = entries.size();
    workflow::ParameterApply apply(session_.session(), session_.clock());
    apply.start(comparison.toApply);
    const RealTimeRunner::Outcome outcome =
        session_.run([&] { return apply.check() != workflow::ApplyOutcome::Pending; });
    sensor.changes = changeRecordLines(entries, first, device.serial);
    const ApplyReport report = applyReport(apply, outcome, settings_.timeoutS);
    sensor.result = report.result;
    sensor.reason = report.message;
    return sensor;
}

void ProvisionLoop::finish(ProvisionedSensor sensor) {
    sensor.time = paramfile::isoLocalTime(settings_.wallTime());
    const std::string line = provisionedLine(sensor);
    if (settings_.json) {
        out_ << line << '\n';
    } else {
        out_ << sensors_.size() + 1 << ' ' << sensor.serial << ' ';
        if (sensor.result == "verified") {
            const std::size_t written = sensor.changes.size();
            out_ << "verified"
                 << (written == 0 ? std::string(" (it held the file's values already)")
                                  : " (" + std::to_string(written) + " written)");
        } else {
            out_ << "FAILED: " << sensor.reason;
        }
        out_ << '\n';
    }
    out_.flush();
    // The bell on the error stream: it sounds even when the lines go to a file.
    err_ << '\a';
    err_.flush();
    if (!settings_.logFile.empty()) {
        if (const std::optional<std::string> problem = appendLines(settings_.logFile, {line})) {
            err_ << settings_.logFile << ": the sensor's line cannot be written: " << *problem
                 << '\n';
        }
    }
    sensors_.push_back(std::move(sensor));
}

std::string ProvisionLoop::tally() const {
    const auto verified = std::count_if(sensors_.begin(), sensors_.end(),
                                        [](const auto& s) { return s.result == "verified"; });
    const std::size_t total = sensors_.size();
    return std::to_string(total) + (total == 1 ? " sensor: " : " sensors: ") +
           std::to_string(verified) + " verified, " +
           std::to_string(total - static_cast<std::size_t>(verified)) + " failed";
}

}  // namespace quarn::cli
