#include "session/SensorSession.h"

#include <algorithm>
#include <array>

#include "link/Commands.h"
#include "sensor/IdentityCycle.h"
#include "session/VisitRecords.h"

namespace quarn::session {

namespace {
constexpr std::uint8_t kStreamStop = 0;
constexpr bool kLogged = true;
}  // namespace

SensorSession::SensorSession(sensor::SessionState& shared, link::MessageSender& sender,
                             link::TrafficObserver& traffic, quarn::TimerService& timers,
                             const quarn::HostServices& host)
    : shared_(shared),
      sender_(sender),
      tickTimer_(timers.createTimer()),
      peakHoldTimer_(timers.createTimer()),
      signalLossTimer_(timers.createTimer()),
      conversation_(
          shared, sender, memory_, state_, *tickTimer_,
          sensor::ConversationEvents{
              [this](const link::DeviceIdentity& identity) {
                  tellListeners([&](SessionListener& l) { l.identityAnswered(identity); });
              },
              [this] { tellListeners([](SessionListener& l) { l.identityMissing(); }); },
              [this] { tellListeners([](SessionListener& l) { l.sensorGone(); }); },
              [this] { tellListeners([](SessionListener& l) { l.parameterWriteSent(); }); }}),
      decoder_(shared.identity, state_, *this, traffic),
      signal_(
          *peakHoldTimer_, *signalLossTimer_,
          [this](std::int32_t peak) {
              tellListeners([peak](SessionListener& l) { l.peakShown(peak); });
          },
          [this] { tellListeners([](SessionListener& l) { l.signalLost(); }); }),
      records_(std::make_unique<VisitRecords>(*this, timers.clock(), host)) {
    tickTimer_->setTickHandler([this] { conversationTick(); });
}

SensorSession::~SensorSession() {
    records_.reset();
}

void SensorSession::addListener(SessionListener& listener) {
    listeners_.push_back(&listener);
}

void SensorSession::addViewListener(SessionListener& listener) {
    listeners_.insert(listeners_.begin(), &listener);
}

void SensorSession::removeListener(SessionListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void SensorSession::open() {
    open_ = true;
    signal_.clear();
    // From here on received frames go to this session's decoder.
    shared_.activeWindow = link::ActiveWindow::Sensor;

    valuesLoaded_ = true;
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        select(row.parameter, row.loadSelection);
    }

    tickTimer_->setInterval(kConversationTickMs);
    tickTimer_->setEnabled(true);

    state_.readParametersPending = true;
    state_.streamStartPending = true;
    // The identity this session opens on may be older than the sensor that
    // answers its first read.
    state_.listsSensorConfirmed = false;
    // The first read and stream start leave now, not a tick later.
    conversation_.conversationTick();

    shared_.endWithSensorWindow = true;
    tellListeners([](SessionListener& l) { l.sessionOpened(); });
}

void SensorSession::confirmIdentitySoon() {
    state_.ticksSinceIdentity =
        static_cast<std::int16_t>(sensor::ticksBetweenIdentityCycles(kConversationTickMs) - 1);
}

void SensorSession::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    tickTimer_->setEnabled(false);
    signal_.stop();

    const std::array<std::uint8_t, 1> stop{kStreamStop};
    sender_.send(link::Command::SetStreaming, stop, 1, kLogged);

    tellListeners([](SessionListener& l) { l.sessionClosed(); });
}

void SensorSession::select(sensor::Parameter parameter, std::int16_t index) {
    const std::int16_t count = valuesLoaded_ ? sensor::rowOf(parameter).itemCount : 0;
    if (index < sensor::kNoValue || index >= count) {
        return;
    }
    sensor::ListMemory& remembered = memory_[parameter];
    const bool changed = remembered.wanted != index;
    remembered.wanted = index;
    remembered.beingEdited = false;
    if (changed) {
        tellListeners([parameter](SessionListener& l) { l.wantedChanged(parameter); });
    }
}

// Takes the indices in table order and stops at the first parameter without
// one; that parameter and all after it keep their state.
void SensorSession::showParameters(const sensor::ParameterReply& reply) {
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        const std::optional<std::int16_t>& index = reply[row.parameter];
        if (!index) {
            break;
        }
        select(row.parameter, *index);
        memory_[row.parameter].lastReported = memory_[row.parameter].wanted;
    }
    tellListeners([&](SessionListener& l) { l.parametersShown(reply); });
}

void SensorSession::showSignal(const sensor::SignalSample& sample) {
    signal_.take(sample);
    tellListeners([&](SessionListener& l) { l.signalShown(sample); });
}

void SensorSession::writeAcknowledged() {
    tellListeners([](SessionListener& l) { l.parameterWriteAcknowledged(); });
}

}  // namespace quarn::session
