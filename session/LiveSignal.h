#pragma once
// The live signal: the last detection level and alarm output the sensor
// sent, and a held peak that follows the level again 2000 ms after its last
// rise.

#include <cstdint>
#include <functional>

#include "platform/Timers.h"
#include "sensor/SensorReplies.h"

namespace quarn::session {

inline constexpr int kPeakHoldMs = 2000;

// Only samples of the level mode carry the detection level.
inline constexpr std::uint8_t kLevelMode = 2;
constexpr bool carriesLevel(const sensor::SignalSample& sample) {
    return sample.mode == kLevelMode;
}

class LiveSignal {
  public:
    // Told of every held peak (a new peak, the hold running out, a cleared
    // signal). The timer must outlive the signal.
    using PeakShown = std::function<void(std::int32_t peak)>;
    LiveSignal(quarn::Timer& peakHoldTimer, PeakShown peakShown);

    // A fresh signal: no level yet, and a held peak of 0.
    void clear();
    // One sample; only one that carriesLevel is taken.
    void take(const sensor::SignalSample& sample);
    // The hold has run out: the peak follows the current level.
    void onPeakHoldExpired();
    // Stops the hold (the session closes).
    void stopHold() { peakHoldTimer_.setEnabled(false); }

    std::int32_t level() const { return level_; }
    std::int32_t heldPeak() const { return peak_; }
    bool alarm() const { return alarm_; }

  private:
    void holdPeak(std::int32_t peak);

    quarn::Timer& peakHoldTimer_;
    PeakShown peakShown_;
    std::int32_t level_ = 0;
    std::int32_t peak_ = 0;
    bool alarm_ = false;
};

}  // namespace quarn::session
