#pragma once
// One sensor behind the programmer, as every front end sees it: its
// identity, for each parameter the value it reported and the value wanted,
// the polling conversation with its flags, tick, editing guard, write,
// read-back and identity cycle, the live signal, and the records of the
// visit. It knows no window and no toolkit: the sensor window shows it and
// forwards the technician's choices to it, the command-line tool drives it
// directly. Listeners are told of every change.
//
// The session lives for the whole run, like the application's state it
// shares; each opening starts the conversation afresh and keeps what the
// conversation remembers (the last reported values, the records).

#include <cstdint>
#include <memory>
#include <vector>

#include "link/MessageSender.h"
#include "link/ReceiveCycle.h"
#include "link/TrafficObserver.h"
#include "platform/HostServices.h"
#include "platform/Timers.h"
#include "sensor/ConversationState.h"
#include "sensor/ParameterMemory.h"
#include "sensor/SensorConversation.h"
#include "sensor/SensorDisplay.h"
#include "sensor/SessionState.h"
#include "sensor/ZelReplyDecoder.h"
#include "session/LiveSignal.h"
#include "session/SessionListener.h"

namespace quarn::session {

inline constexpr int kConversationTickMs = 100;

class VisitRecords;

class SensorSession final : private sensor::SensorDisplay {
  public:
    // Everything given must outlive the session.
    SensorSession(sensor::SessionState& shared, link::MessageSender& sender,
                  link::TrafficObserver& traffic, quarn::TimerService& timers,
                  const quarn::HostServices& host);
    ~SensorSession() override;
    SensorSession(const SensorSession&) = delete;
    SensorSession& operator=(const SensorSession&) = delete;

    // Starts the conversation: received frames come to this session, every
    // parameter is wanted at its load value, and the first parameter read
    // and stream request leave at once.
    void open();
    // Brings the next identity cycle forward to the tick after the opening
    // one, for an opening on an identity that has just answered: no write
    // leaves before the sensor has confirmed its identity after the first
    // read, and a front end without an opening delay need not wait a whole
    // cycle for that. The cycle then keeps its pace.
    void confirmIdentitySoon();
    // Ends it: the tick stops and the stream stop leaves.
    void close();
    bool isOpen() const { return open_; }

    // A value chosen for the parameter (by the technician or the program):
    // it becomes the wanted value and the parameter's edit flag goes down.
    // An index outside the parameter's values (-1 is "none") is refused, as
    // before the first opening every index but -1 is.
    void select(sensor::Parameter parameter, std::int16_t index);
    // The technician opened the parameter's list: until a choice, changes of
    // it are not written.
    void dropDown(sensor::Parameter parameter) { memory_[parameter].beingEdited = true; }

    // One tick of the conversation (the tick timer calls it).
    void conversationTick() { conversation_.conversationTick(); }
    bool parametersChanged() const { return conversation_.parametersChanged(); }

    const link::DeviceIdentity& identity() const { return shared_.identity; }
    const texts::StringTableEntries& texts() const { return shared_.texts; }
    sensor::SessionState& shared() { return shared_; }
    sensor::ParameterMemory& parameterMemory() { return memory_; }
    const sensor::ParameterMemory& parameterMemory() const { return memory_; }
    sensor::ConversationState& conversation() { return state_; }
    const sensor::ConversationState& conversation() const { return state_; }
    const LiveSignal& signal() const { return signal_; }
    VisitRecords& records() { return *records_; }

    // The decoder that the receive cycle must use while the session is open.
    link::SensorReplyDecoder& replyDecoder() { return decoder_; }

    quarn::Timer& tickTimer() { return *tickTimer_; }
    quarn::Timer& peakHoldTimer() { return *peakHoldTimer_; }

    // Listeners are told in the order they were added; each must outlive
    // the session or be removed first. A view of the session is added
    // first, so that whoever listens sees it showing the event already.
    void addListener(SessionListener& listener);
    void addViewListener(SessionListener& listener);
    void removeListener(SessionListener& listener);

  private:
    void showParameters(const sensor::ParameterReply& reply) override;
    void showSignal(const sensor::SignalSample& sample) override;
    void writeAcknowledged() override;

    template <typename Event>
    void tellListeners(Event event) {
        // A listener may remove itself or another while it is told.
        const std::vector<SessionListener*> listeners = listeners_;
        for (SessionListener* listener : listeners) {
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
                event(*listener);
            }
        }
    }

    sensor::SessionState& shared_;
    link::MessageSender& sender_;
    const std::unique_ptr<quarn::Timer> tickTimer_;
    const std::unique_ptr<quarn::Timer> peakHoldTimer_;
    const std::unique_ptr<quarn::Timer> signalLossTimer_;
    std::vector<SessionListener*> listeners_;
    sensor::ParameterMemory memory_;
    sensor::ConversationState state_;
    sensor::SensorConversation conversation_;
    sensor::ZelReplyDecoder decoder_;
    LiveSignal signal_;
    bool open_ = false;
    bool valuesLoaded_ = false;  // every parameter has had its load value
    std::unique_ptr<VisitRecords> records_;
};

}  // namespace quarn::session
