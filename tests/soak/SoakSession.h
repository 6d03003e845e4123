#pragma once
// The application under soak: the sensor-window session of the scenario
// tests, with one addition. The driver the application talks to is the
// simulated bus behind a thin layer that watches every read, so that the
// bytes a read adds to the receive ring can be checked against the ring's
// free room at the moment they arrive, not only after the cycle.

#include <cstdint>
#include <string>

#include "app/Application.h"
#include "link/ReceiveRing.h"
#include "platform/ForwardingDriver.h"
#include "platform/VirtualClock.h"
#include "sensorwin/SensorWindow.h"
#include "sim/SimulatedBus.h"
#include "support/FakeHost.h"

namespace quarn::soak {

class WatchedDriver final : public ForwardingDriver {
  public:
    explicit WatchedDriver(D2xxDriver& inner) : ForwardingDriver(inner) {}

    void watch(const link::ReceiveRing& ring) { ring_ = &ring; }
    // The most bytes the ring held right after a read: its unexamined bytes
    // plus what the read brought.
    std::uint64_t peakHeld() const { return peakHeld_; }
    std::uint64_t reads() const { return reads_; }

    FtStatus read(FtHandle handle, void* buffer, FtDword bytesToRead,
                  FtDword* bytesReturned) override {
        const FtStatus status = ForwardingDriver::read(handle, buffer, bytesToRead, bytesReturned);
        ++reads_;
        if (ring_ != nullptr && status == ft::kOk && bytesReturned != nullptr) {
            const std::uint64_t held =
                static_cast<std::uint64_t>(ring_->bufferedBytes()) + *bytesReturned;
            peakHeld_ = std::max(peakHeld_, held);
        }
        return status;
    }

  private:
    const link::ReceiveRing* ring_ = nullptr;
    std::uint64_t peakHeld_ = 0;
    std::uint64_t reads_ = 0;
};

struct SoakSession {
    explicit SoakSession(const std::string& directory) {
        host.directory = directory;
        app.setSensorWindow(&window, &window.replyDecoder());
        driver.watch(app.receiveRing());
    }

    // Declared in this order so that the window goes before the application
    // and both before the bus and the clock.
    VirtualClock clock;
    testing::FakeHost host;
    sim::SimulatedBus bus{clock};
    WatchedDriver driver{bus};
    app::Application app{driver, clock, host};
    sensorwin::SensorWindow window{app.session(), app.host(), [this] { app.returnToStart(); }};
};

}  // namespace quarn::soak
