#include "cli/HeadlessSession.h"

#include <algorithm>

#include "app/FilePlaces.h"
#include "app/ShellConstants.h"
#include "app/StringTableFile.h"
#include "link/Commands.h"
#include "session/VisitRecords.h"

namespace quarn::cli {

namespace {

// After the stream stop the receive timer runs this long more, so that the
// sensor's last samples and its acknowledgement are read off the line
// rather than left in the driver.
constexpr std::int64_t kFinalFramesMs = 150;
// While nothing answers, the identity request is repeated at the pace of
// the start window's supervision.
constexpr std::int64_t kIdentityRetryMs = app::kSupervisionIntervalMs;

bool isSensor(const link::DeviceIdentity& identity) {
    return identity.type == link::kZelDeviceType;
}

}  // namespace

HeadlessSession::HeadlessSession(const SessionContext& context, std::int64_t timeoutMs)
    : context_(context),
      timeoutMs_(timeoutMs),
      deadlineMs_(context.clock.nowMs() + timeoutMs),
      host_(context.applicationDirectory, context.err, context.wallTime),
      runner_(context.clock, context.realTime),
      session_(shared_, sender_, traffic_, context.clock, host_),
      receiveTimer_(context.clock.createTimer()) {
    receiveCycle_.setSensorDecoder(&session_.replyDecoder());
    receiveTimer_->setTickHandler([this] { onReceiveTick(); });
    session_.addListener(*this);
}

HeadlessSession::~HeadlessSession() {
    close();
    session_.removeListener(*this);
}

std::int64_t HeadlessSession::remainingMs() const {
    return std::max<std::int64_t>(0, deadlineMs_ - context_.clock.nowMs());
}

RealTimeRunner::Outcome HeadlessSession::run(const std::function<bool()>& done,
                                             std::optional<std::int64_t> limitMs) {
    const std::int64_t remaining = remainingMs();
    if (limitMs && *limitMs < remaining) {
        const RealTimeRunner::Outcome outcome = runner_.runUntil(done, *limitMs, context_.stop);
        // The caller's own limit is not the session's time-out.
        return outcome == RealTimeRunner::Outcome::TimedOut ? RealTimeRunner::Outcome::Done
                                                            : outcome;
    }
    return runner_.runUntil(done, remaining, context_.stop);
}

RealTimeRunner::Outcome HeadlessSession::runWithoutTimeout(const std::function<bool()>& done,
                                                           std::optional<std::int64_t> limitMs) {
    // Without a limit: a thousand years of clock time.
    constexpr std::int64_t kForeverMs = std::int64_t{1000} * 365 * 24 * 3600 * 1000;
    return runner_.runUntil(done, limitMs.value_or(kForeverMs), context_.stop);
}

// The tool shows no text of the table, but it is part of the installation:
// a missing table is reported as the GUI reports it.
bool HeadlessSession::loadTexts() {
    const app::FileFolders folders = app::fileFoldersOf(host_);
    const std::optional<std::string> folder = app::stringTableFolder(folders);
    if (!folder || !app::loadStringTable(*folder, app::Language::English, shared_.texts)) {
        host_.showCriticalMessage(std::string(app::kProgramName),
                                  app::stringTableMissingMessage(folders));
        return false;
    }
    return true;
}

// A failed read closes the link and the next tick opens it again; a
// programmer that stays away for two ticks has been unplugged, and the
// session ends at once rather than after the identity cycle's six misses.
void HeadlessSession::onReceiveTick() {
    receiveCycle_.receive();
    ticksWithoutProgrammer_ = usb_.isOpen() ? 0 : ticksWithoutProgrammer_ + 1;
    if (ticksWithoutProgrammer_ >= 2) {
        programmerLost_ = true;
        session_.close();
    }
}

// The reply, if any, replaces the cleared identity.
void HeadlessSession::askIdentity() {
    shared_.identity.clear();
    sender_.send(link::Command::GetIdentity, {}, 0, false);
}

HeadlessSession::Found HeadlessSession::findSensor() {
    if (const Found opened = openProgrammer(); opened != Found::Sensor) {
        return opened;
    }
    return openSensor([](const link::DeviceIdentity&) { return true; }, Wait::WithinTimeout);
}

HeadlessSession::Found HeadlessSession::openProgrammer() {
    if (!loadTexts()) {
        return Found::Ended;
    }
    linkStatus_ = usb_.open();
    if (*linkStatus_ != link::LinkStatus::Open) {
        return Found::NoProgrammer;
    }
    receiveTimer_->setInterval(app::kReceiveIntervalMs);
    receiveTimer_->setEnabled(true);
    return Found::Sensor;
}

HeadlessSession::Found HeadlessSession::openSensor(
    const std::function<bool(const link::DeviceIdentity&)>& wanted, Wait wait) {
    askIdentity();
    std::int64_t askedAtMs = context_.clock.nowMs();
    bool answerJudged = false;  // the answer to the last request has been shown to `wanted`

    std::optional<Found> found;
    bool sensorAnswered = false;
    const auto decided = [&]() {
        if (programmerLost_) {
            found = Found::NoProgrammer;
            return true;
        }
        const link::DeviceIdentity& identity = shared_.identity;
        if (!sensorAnswered) {
            if (identity.type != 0 && !answerJudged) {
                answerJudged = true;
                if (wanted(identity)) {
                    sensorAnswered = true;
                    if (!isSensor(identity)) {
                        device_ = identity;
                        found = Found::OtherDevice;
                        return true;
                    }
                    if (wait == Wait::UntilStopped) {
                        deadlineMs_ = context_.clock.nowMs() + timeoutMs_;
                    }
                    // A new sensor: the misses of one that went before are not its own.
                    session_.conversation().missedIdentities = 0;
                    session_.confirmIdentitySoon();
                    session_.open();
                    return false;
                }
            }
            if (context_.clock.nowMs() - askedAtMs >= kIdentityRetryMs) {
                if (identity.type == 0) {
                    wanted(identity);
                }
                askIdentity();
                askedAtMs = context_.clock.nowMs();
                answerJudged = false;
            }
            return false;
        }
        if (!session_.isOpen()) {
            found = Found::NoSensor;  // gone before its parameters were read
            return true;
        }
        const sensor::ConversationState& conversation = session_.conversation();
        if (isSensor(conversation.listsReportedBy) && !conversation.readParametersPending) {
            device_ = conversation.listsReportedBy;
            found = Found::Sensor;
            return true;
        }
        return false;
    };
    RealTimeRunner::Outcome outcome = RealTimeRunner::Outcome::TimedOut;
    if (wait == Wait::WithinTimeout) {
        outcome = run(decided);
    } else {
        outcome = runWithoutTimeout([&] { return decided() || sensorAnswered; }, std::nullopt);
        if (outcome == RealTimeRunner::Outcome::Done && !found) {
            outcome = run(decided);
        }
    }
    switch (outcome) {
        case RealTimeRunner::Outcome::Done:
            return *found;
        case RealTimeRunner::Outcome::Stopped:
            return Found::Stopped;
        case RealTimeRunner::Outcome::TimedOut:
            break;
    }
    // A programmer that stayed open without a Zel sensor ever answering is
    // an absent sensor; a sensor still being opened or read is a time-out.
    return sensorAnswered ? Found::TimedOut : Found::NoSensor;
}

paramfile::ListIndices HeadlessSession::reportedIndices() const {
    paramfile::ListIndices indices{};
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        if (sensor::carriedBy(row, device_.firmwareVersion)) {
            indices[sensor::indexOf(row.parameter)] =
                session_.parameterMemory()[row.parameter].lastReported;
        }
    }
    return indices;
}

void HeadlessSession::setSampleHandler(std::function<void(const session::HistorySample&)> handler) {
    session::SignalHistory& history = session_.records().signalHistory();
    if (!handler) {
        history.setSampleHandler(nullptr);
        return;
    }
    history.setSampleHandler(
        [&history, handler = std::move(handler)] { handler(history.newest()); });
}

void HeadlessSession::sensorGone() {
    session_.close();
}

void HeadlessSession::closeSensor() {
    setSampleHandler(nullptr);
    if (session_.isOpen()) {
        session_.close();
        const std::int64_t until = context_.clock.nowMs() + kFinalFramesMs;
        runner_.runUntil([&] { return context_.clock.nowMs() >= until; }, kFinalFramesMs);
    }
}

void HeadlessSession::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    closeSensor();
    receiveTimer_->setEnabled(false);
    usb_.close();
}

}  // namespace quarn::cli
