#include "cli/Commands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "app/ApplicationFiles.h"
#include "cli/ApplyReport.h"
#include "cli/ChangeRecordLog.h"
#include "cli/CommandLine.h"
#include "cli/HeadlessSession.h"
#include "cli/Outcome.h"
#include "cli/Provisioning.h"
#include "cli/SetArguments.h"
#include "paramfile/FileComparison.h"
#include "paramfile/FileDomain.h"
#include "paramfile/FileKeys.h"
#include "paramfile/LocalTime.h"
#include "paramfile/ParameterFile.h"
#include "platform/ProgrammerDescription.h"
#include "platform/Utf8Path.h"
#include "session/VisitRecords.h"
#include "workbench/HistoryCsv.h"
#include "workflow/ParameterApply.h"

namespace quarn::cli {

namespace {

using paramfile::deviceWordText;
using paramfile::jsonStringText;
using sensor::Parameter;

std::string deviceJson(const link::DeviceIdentity& device) {
    return "{\"type\":" + jsonStringText(deviceWordText(device.type)) +
           ",\"serial\":" + jsonStringText(device.serial) +
           ",\"hardware\":" + jsonStringText(deviceWordText(device.hardwareVersion)) +
           ",\"firmware\":" + jsonStringText(deviceWordText(device.firmwareVersion)) + "}";
}

// A JSON object's members without its braces.
std::string membersOf(const std::string& object) {
    return object.size() >= 2 ? object.substr(1, object.size() - 2) : std::string();
}

// One command's run: the options, the context, and the session once the
// driver is there.
class CommandRun {
  public:
    CommandRun(const Options& options, const ProgramContext& context)
        : options_(options), context_(context), out_(context.out), err_(context.err) {}

    // The command's exit status; with --json its outcome object has been
    // written last on `out`.
    int run();

  private:
    int runCommand();
    // Says why the command failed, on the error stream and (with --json)
    // in the outcome's message.
    int fail(int status, const std::string& message);
    // Checks what can be checked before any sensor: the file to apply, the
    // words of set. 0 when all is well.
    int checkArguments();
    int openSession();
    int statusOfFound(HeadlessSession::Found found);

    int identify();
    int read();
    int save();
    int apply();
    int set();
    int watch();
    int provision();

    int applyIndices(const paramfile::ListIndices& wanted);
    // Appends the change records from `firstEntry` on to the --log file.
    void logChanges(std::size_t firstEntry, const std::string& serial);
    paramfile::ParameterFile sensorRecord();
    bool printRecord(const paramfile::ParameterFile& record, const std::string& heading);
    // The message of a command that is done.
    void done(std::string message) { message_ = std::move(message); }

    const Options& options_;
    const ProgramContext& context_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<HeadlessSession> session_;
    paramfile::ParameterFile fileToApply_;
    std::vector<Assignment> assignments_;
    std::string message_;  // the outcome's message
    std::string members_;  // with --json: the results beside the outcome
};

int CommandRun::run() {
    const int status = runCommand();
    if (options_.json) {
        out_ << outcomeJson(status, message_, members_) << '\n';
        out_.flush();
    }
    return status;
}

int CommandRun::fail(int status, const std::string& message) {
    err_ << message << '\n';
    message_ = message;
    return status;
}

int CommandRun::runCommand() {
    if (const int status = checkArguments(); status != kExitDone) {
        return status;
    }
    if (options_.command == Command::Provision) {
        return provision();
    }
    if (const int status = openSession(); status != kExitDone) {
        return status;
    }
    int status = kExitDone;
    switch (options_.command) {
        case Command::Identify:
            status = identify();
            break;
        case Command::Read:
            status = read();
            break;
        case Command::Save:
            status = save();
            break;
        case Command::Apply:
            status = apply();
            break;
        case Command::Set:
            status = set();
            break;
        case Command::Watch:
            status = watch();
            break;
        case Command::Provision:
            break;
    }
    session_->close();
    return status;
}

int CommandRun::checkArguments() {
    if (options_.command == Command::Apply || options_.command == Command::Provision) {
        const paramfile::ReadResult read =
            paramfile::readParameterFileAt(pathFromUtf8(options_.file));
        if (!read.ok()) {
            return fail(kExitUsage, options_.file + ": " + read.error->message());
        }
        fileToApply_ = read.file;
    }
    if (options_.command == Command::Set) {
        AssignmentsResult parsed = parseAssignments(options_.assignments);
        if (parsed.error) {
            return fail(kExitUsage, *parsed.error);
        }
        const paramfile::ReadResult checked = assignValues(placeholderRecord(), parsed.assignments);
        if (!checked.ok()) {
            return fail(kExitUsage, checked.error->message());
        }
        assignments_ = std::move(parsed.assignments);
    }
    if (!options_.logFile.empty()) {
        // Opened (made when missing) now, so that a log that cannot be
        // written is known before anything is written to a sensor.
        if (const std::optional<std::string> problem = appendLines(options_.logFile, {})) {
            return fail(kExitUsage, options_.logFile + ": cannot be written: " + *problem);
        }
    }
    return kExitDone;
}

int CommandRun::openSession() {
    std::string problem;
    D2xxDriver* driver = context_.driverFor(options_.driver, problem);
    if (driver == nullptr) {
        return fail(kExitNoProgrammer, "no usable USB driver: " + problem);
    }
    const auto timeoutMs = static_cast<std::int64_t>(options_.timeoutS * 1000.0);
    session_ = std::make_unique<HeadlessSession>(
        SessionContext{*driver, context_.clock, context_.realTime, context_.applicationDirectory,
                       err_, context_.stop, context_.wallTime},
        timeoutMs);
    const int status =
        statusOfFound(options_.command == Command::Provision ? session_->openProgrammer()
                                                             : session_->findSensor());
    if (status != kExitDone) {
        session_->close();
    }
    return status;
}

int CommandRun::statusOfFound(HeadlessSession::Found found) {
    using Found = HeadlessSession::Found;
    switch (found) {
        case Found::Sensor:
            return kExitDone;
        case Found::NoProgrammer:
            if (session_->programmerLost()) {
                return fail(kExitNoProgrammer, "the programmer was unplugged");
            }
            switch (session_->linkStatus().value_or(link::LinkStatus::NotFound)) {
                case link::LinkStatus::MoreThanOne:
                    return fail(kExitNoProgrammer, "two or more programmers (" +
                                                       std::string(kProgrammerDescription) +
                                                       ") are connected: leave one");
                case link::LinkStatus::DriverFailed:
                    return fail(kExitNoProgrammer,
                                "the programmer could not be opened (USB driver error)");
                default:
                    return fail(
                        kExitNoProgrammer,
                        "no programmer (" + std::string(kProgrammerDescription) + ") is connected");
            }
        case Found::OtherDevice:
            return fail(kExitNoSensor,
                        "the device behind the programmer is not a Zel sensor (type " +
                            deviceWordText(session_->device().type) + ")");
        case Found::NoSensor:
            return fail(kExitNoSensor, "no Zel sensor answers behind the programmer");
        case Found::TimedOut:
            return fail(kExitTimedOut, "time-out: the programmer was not ready within " +
                                           secondsText(options_.timeoutS) + " s");
        case Found::Stopped:
            return fail(kExitInterrupted, "interrupted");
        case Found::Ended:
            // The critical message has been written; it is the outcome's message too.
            message_ = session_->criticalMessage();
            return kExitCannotStart;
    }
    return kExitUsage;
}

paramfile::ParameterFile CommandRun::sensorRecord() {
    paramfile::ParameterFile record;
    record.device = session_->device();
    record.saved = paramfile::isoLocalTime(context_.wallTime());
    record.listIndex = session_->reportedIndices();
    return record;
}

// The record's device and parameters: with --json the outcome's members,
// otherwise a heading and one "key: value" line a parameter.
bool CommandRun::printRecord(const paramfile::ParameterFile& record, const std::string& heading) {
    if (options_.json) {
        const paramfile::WriteResult line = paramfile::writeDeviceAndParameters(record);
        if (!line.ok()) {
            fail(kExitNotVerified,
                 "the sensor's values cannot be written: " + line.error->message());
            return false;
        }
        members_ = membersOf(line.text);
        return true;
    }
    if (!heading.empty()) {
        out_ << heading << '\n';
    }
    for (const paramfile::FileKey& key : paramfile::kFileKeys) {
        if (const auto& index = record.listIndex[sensor::indexOf(key.parameter)]) {
            out_ << key.key << ": " << fileValue(key.parameter, *index) << '\n';
        }
    }
    return true;
}

int CommandRun::identify() {
    const link::DeviceIdentity& device = session_->device();
    done("Zel sensor " + device.serial);
    if (options_.json) {
        members_ = "\"programmer\":" + jsonStringText(kProgrammerDescription) +
                   ",\"device\":" + deviceJson(device);
        return kExitDone;
    }
    out_ << "programmer: " << kProgrammerDescription << '\n'
         << "type: " << deviceWordText(device.type) << " (Zel sensor)\n"
         << "serial: " << device.serial << '\n'
         << "hardware: " << deviceWordText(device.hardwareVersion) << '\n'
         << "firmware: " << deviceWordText(device.firmwareVersion) << '\n';
    return kExitDone;
}

int CommandRun::read() {
    done("read " + session_->device().serial);
    return printRecord(sensorRecord(), "") ? kExitDone : kExitNotVerified;
}

int CommandRun::save() {
    const paramfile::ParameterFile record = sensorRecord();
    const paramfile::WriteResult written = paramfile::writeParameterFile(record);
    if (!written.ok()) {
        return fail(kExitNotVerified,
                    "the sensor's values cannot be saved: " + written.error->message());
    }
    // Written beside the file and renamed over it, so that a failed write
    // never leaves half a file under the name.
    if (const std::optional<app::ReplaceError> error =
            app::replaceFile(pathFromUtf8(options_.file), written.text)) {
        return fail(kExitUsage, options_.file + ": cannot be written" +
                                    (error->cause ? ": " + error->cause.message() : ""));
    }
    done("saved " + record.device.serial + " to " + options_.file);
    if (!options_.json) {
        out_ << message_ << '\n';
        return kExitDone;
    }
    return printRecord(record, "") ? kExitDone : kExitNotVerified;
}

int CommandRun::apply() {
    const link::DeviceIdentity& device = session_->device();
    const paramfile::FileComparison comparison =
        paramfile::compareWithSensor(fileToApply_, session_->reportedIndices(), device);
    if (comparison.serialDiffers) {
        err_ << "note: the file was saved from sensor " << fileToApply_.device.serial
             << "; applying it to sensor " << device.serial << '\n';
    }
    for (const paramfile::ParameterComparison& entry : comparison.parameters) {
        if (entry.agreement == paramfile::Agreement::NotApplicable && entry.fileIndex) {
            err_ << "note: " << fileKey(entry.parameter) << " is left out: this sensor (firmware "
                 << deviceWordText(device.firmwareVersion) << ") does not carry it\n";
        }
    }
    if (!comparison.canApply) {
        return fail(kExitUsage, options_.file + ": cannot be applied to this sensor");
    }
    return applyIndices(comparison.toApply);
}

int CommandRun::set() {
    const link::DeviceIdentity& device = session_->device();
    std::vector<Assignment> carried;
    for (const Assignment& assignment : assignments_) {
        if (sensor::carriedBy(sensor::rowOf(assignment.parameter), device.firmwareVersion)) {
            carried.push_back(assignment);
        } else {
            err_ << "note: " << fileKey(assignment.parameter)
                 << " is left out: this sensor (firmware " << deviceWordText(device.firmwareVersion)
                 << ") does not carry it\n";
        }
    }
    const paramfile::ReadResult wanted = assignValues(sensorRecord(), carried);
    if (!wanted.ok()) {
        return fail(kExitUsage, wanted.error->message());
    }
    const paramfile::FileComparison comparison =
        paramfile::compareWithSensor(wanted.file, session_->reportedIndices(), device);
    return applyIndices(comparison.toApply);
}

int CommandRun::applyIndices(const paramfile::ListIndices& wanted) {
    workflow::ParameterApply apply(session_->session(), session_->clock());
    const std::size_t firstEntry = session_->session().records().changeLog().entries().size();
    apply.start(wanted);
    const RealTimeRunner::Outcome outcome =
        session_->run([&] { return apply.check() != workflow::ApplyOutcome::Pending; });
    logChanges(firstEntry, apply.sensor().serial);
    const ApplyReport report = applyReport(apply, outcome, options_.timeoutS);
    if (report.exitStatus != kExitDone) {
        return fail(report.exitStatus, report.message);
    }
    done("verified " + apply.sensor().serial);
    return printRecord(sensorRecord(), message_) ? kExitDone : kExitNotVerified;
}

void CommandRun::logChanges(std::size_t firstEntry, const std::string& serial) {
    if (options_.logFile.empty()) {
        return;
    }
    const std::vector<std::string> lines =
        changeRecordLines(session_->session().records().changeLog().entries(), firstEntry, serial);
    if (lines.empty()) {
        return;
    }
    if (const std::optional<std::string> problem = appendLines(options_.logFile, lines)) {
        err_ << options_.logFile << ": the change records cannot be written: " << *problem << '\n';
    }
}

// The rows of the signal history's CSV export as they come, after the same
// header: the local time with milliseconds, the milliseconds since the
// session opened, the level and the alarm (0 or 1). With --json one object
// a sample with the same values.
int CommandRun::watch() {
    if (!options_.json) {
        out_ << workbench::kHistoryCsvHeader << '\n';
    }
    std::size_t samples = 0;
    session_->setSampleHandler([&](const session::HistorySample& sample) {
        const std::string time = workbench::isoLocalTimeMs(sample.wallClock);
        if (options_.json) {
            out_ << "{\"time\":" << jsonStringText(time) << ",\"ms\":" << sample.msSinceOpen
                 << ",\"level\":" << sample.level << ",\"alarm\":" << (sample.alarm ? 1 : 0)
                 << "}\n";
        } else {
            out_ << time << ',' << sample.msSinceOpen << ',' << sample.level << ','
                 << (sample.alarm ? 1 : 0) << '\n';
        }
        out_.flush();
        ++samples;
    });
    std::optional<std::int64_t> limitMs;
    if (options_.watchSeconds) {
        limitMs = static_cast<std::int64_t>(*options_.watchSeconds * 1000.0);
    }
    const session::SensorSession& sensorSession = session_->session();
    session_->runWithoutTimeout([&] { return !sensorSession.isOpen(); }, limitMs);
    session_->setSampleHandler(nullptr);
    if (session_->programmerLost()) {
        return fail(kExitNoProgrammer, "the programmer was unplugged");
    }
    if (!sensorSession.isOpen()) {
        return fail(kExitNoSensor, "the sensor stopped answering");
    }
    done(std::to_string(samples) + (samples == 1 ? " sample from " : " samples from ") +
         session_->device().serial);
    return kExitDone;  // the time asked for has passed, or Ctrl+C
}

int CommandRun::provision() {
    if (const int status = openSession(); status != kExitDone) {
        return status;
    }
    ProvisionLoop loop(*session_,
                       ProvisionSettings{fileToApply_, options_.logFile, options_.json,
                                         options_.timeoutS, context_.wallTime, context_.stop},
                       out_, err_);
    const int status = loop.run();
    session_->close();
    message_ = loop.message();
    if (!options_.json && status != kExitNoProgrammer) {
        out_ << message_ << '\n';
    }
    return status;
}

}  // namespace

int runProgram(int argc, const char* const* argv, const ProgramContext& context) {
    const ParsedCommandLine parsed = parseCommandLine(argc, argv, context.out);
    if (!parsed.options) {
        if (!parsed.problem.empty()) {
            context.err << "quarnsoft-cli: " << parsed.problem << '\n';
            if (parsed.json) {
                context.out << outcomeJson(parsed.exitStatus, parsed.problem, "") << '\n';
            }
        }
        return parsed.exitStatus;
    }
    CommandRun run(*parsed.options, context);
    return run.run();
}

}  // namespace quarn::cli
