#pragma once
// The sensor session without windows, for the command-line tool: the USB
// link, the receive cycle and the sensor session on a virtual clock that a
// RealTimeRunner keeps at real time. It opens the programmer, asks for the
// identity at once and opens the session as soon as a Zel sensor answers;
// from there the session's own conversation speaks to the sensor exactly as
// the GUI's does: read before write, the write repeated until acknowledged
// and read back, the identity cycle, the stream stopped before the adapter
// closes. No start window, no opening delay.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/HeadlessHost.h"
#include "link/DeviceIdentity.h"
#include "link/LinkStatus.h"
#include "link/MessageSender.h"
#include "link/ReceiveCycle.h"
#include "link/ReceiveRing.h"
#include "link/TrafficObserver.h"
#include "link/UsbLink.h"
#include "paramfile/ParameterFile.h"
#include "platform/D2xxDriver.h"
#include "platform/RealTimeRunner.h"
#include "platform/VirtualClock.h"
#include "sensor/SessionState.h"
#include "session/SensorSession.h"
#include "session/SessionListener.h"
#include "session/SignalHistory.h"

namespace quarn::cli {

// What the session runs on; all of it outlives the session.
struct SessionContext {
    D2xxDriver& driver;
    VirtualClock& clock;
    RealTime& realTime;
    std::string applicationDirectory;
    std::ostream& err;
    const std::atomic<bool>* stop = nullptr;  // set from a signal handler
    // The wall-clock time of records and samples; empty: the system's.
    HeadlessHost::WallTime wallTime;
};

class HeadlessSession final : private session::SessionListener {
  public:
    enum class Found {
        Sensor,        // the session is open and the parameters are read
        NoProgrammer,  // no adapter, two adapters, or a driver error
        OtherDevice,   // a device that is not the Zel sensor answers
        NoSensor,      // the programmer is open but no Zel sensor answered in time
        TimedOut,      // the sensor was still being opened or read
        Stopped,       // the stop flag was set
        Ended,         // the string table is missing (the message has said so)
    };

    // The time-out counts from here (the program's start).
    HeadlessSession(const SessionContext& context, std::int64_t timeoutMs);
    ~HeadlessSession() override;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Opens the programmer and runs until the sensor's parameters are read.
    Found findSensor();

    // Opens the programmer alone: Sensor when it is open (nothing has been
    // asked of the sensor yet), NoProgrammer or Ended otherwise.
    Found openProgrammer();

    // Asks for the identity at once and again every half second until an
    // answer that `wanted` takes; then opens the session on that sensor and
    // runs until its parameters are read. `wanted` also hears of each
    // request that went unanswered, as an identity of type 0. A device that
    // is not a Zel sensor, once wanted, is OtherDevice.
    //   WithinTimeout: the whole wait counts against the time-out.
    //   UntilStopped: waits without a time-out; the time-out starts afresh
    //   when the wanted sensor answers and bounds its opening and what is
    //   run for it after.
    enum class Wait { WithinTimeout, UntilStopped };
    Found openSensor(const std::function<bool(const link::DeviceIdentity&)>& wanted, Wait wait);

    // Ends the session on the present sensor (the stream stop goes out and
    // the last frames come in) and keeps the programmer open, so that
    // openSensor() can open it on the next sensor.
    void closeSensor();

    // Runs until done() holds, the time-out or the stop flag; limitMs
    // (when given) ends the run earlier without counting as a time-out.
    RealTimeRunner::Outcome run(const std::function<bool()>& done,
                                std::optional<std::int64_t> limitMs = std::nullopt);

    // Runs for limitMs (for ever without it) or until the stop flag or
    // until done(), whatever the time-out: for a command that lasts as long
    // as the technician wants.
    RealTimeRunner::Outcome runWithoutTimeout(const std::function<bool()>& done,
                                              std::optional<std::int64_t> limitMs);

    // Ends the session: the stream stop goes out, the last frames come in,
    // then the adapter closes. Runs once.
    void close();

    // After findSensor(): the programmer status, the device that answered.
    std::optional<link::LinkStatus> linkStatus() const { return linkStatus_; }
    const link::DeviceIdentity& device() const { return device_; }
    // The sensor's values as last reported, carried ones only.
    paramfile::ListIndices reportedIndices() const;

    // Each live signal sample goes here while set, as the signal history
    // kept it (the rows of the history's CSV export).
    void setSampleHandler(std::function<void(const session::HistorySample&)> handler);

    // The programmer could not be reopened on two receive ticks in a row:
    // it was unplugged. The session is closed.
    bool programmerLost() const { return programmerLost_; }

    session::SensorSession& session() { return session_; }
    VirtualClock& clock() { return context_.clock; }
    // The last message that would have been a critical message box (the
    // string table missing); empty when there was none.
    const std::string& criticalMessage() const { return host_.criticalMessage(); }

  private:
    // Discards what the link reports: the tool has no traffic monitor.
    class NoTrafficObserver final : public link::TrafficObserver {
      public:
        void frameSent(std::string_view /*hexText*/) override {}
        void frameReceived(std::string_view /*hexText*/) override {}
        void checksumFailed(std::string_view /*hexText*/) override {}
        void unknownReply(std::string_view /*hexText*/) override {}
    };

    bool loadTexts();
    void onReceiveTick();
    void askIdentity();
    std::int64_t remainingMs() const;

    // --- SessionListener ---------------------------------------------------
    void sensorGone() override;

    SessionContext context_;
    std::int64_t timeoutMs_;
    std::int64_t deadlineMs_;
    HeadlessHost host_;
    RealTimeRunner runner_;
    NoTrafficObserver traffic_;
    sensor::SessionState shared_;
    link::UsbLink usb_{context_.driver};
    link::ReceiveRing ring_;
    link::MessageSender sender_{usb_, traffic_};
    link::ReceiveCycle receiveCycle_{usb_, ring_, shared_.activeWindow, shared_.identity, traffic_};
    session::SensorSession session_;
    std::unique_ptr<Timer> receiveTimer_;
    std::optional<link::LinkStatus> linkStatus_;
    link::DeviceIdentity device_;
    bool closed_ = false;
    int ticksWithoutProgrammer_ = 0;
    bool programmerLost_ = false;
};

}  // namespace quarn::cli
