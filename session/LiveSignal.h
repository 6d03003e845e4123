#pragma once
// The live signal: the last detection level and alarm output the sensor
// sent, and a held peak that follows the level again 2000 ms after its last
// rise. When no sample has come for 500 ms the signal is lost: what it holds
// is no longer news, and whoever shows it must not let it pass for news.

#include <cstdint>
#include <functional>

#include "platform/Timers.h"
#include "sensor/SensorReplies.h"

namespace quarn::session {

inline constexpr int kPeakHoldMs = 2000;
inline constexpr int kSignalLostAfterMs = 500;

// Only samples of the level mode carry the detection level.
inline constexpr std::uint8_t kLevelMode = 2;
constexpr bool carriesLevel(const sensor::SignalSample& sample) {
    return sample.mode == kLevelMode;
}

class LiveSignal {
  public:
    // Told of every held peak (a new peak, the hold running out, a cleared
    // signal), and of the signal's loss. The timers must outlive the signal.
    using PeakShown = std::function<void(std::int32_t peak)>;
    LiveSignal(quarn::Timer& peakHoldTimer, quarn::Timer& lossTimer, PeakShown peakShown,
               std::function<void()> signalLost);

    // A fresh signal: no level yet, and a held peak of 0.
    void clear();
    // One sample: any keeps the signal alive; only one that carriesLevel
    // is taken.
    void take(const sensor::SignalSample& sample);
    // The hold has run out: the peak follows the current level.
    void onPeakHoldExpired();
    // Stops the hold and the watch for a loss (the session closes).
    void stop();

    std::int32_t level() const { return level_; }
    std::int32_t heldPeak() const { return peak_; }
    bool alarm() const { return alarm_; }
    // A sample has come within the last 500 ms.
    bool live() const { return live_; }

  private:
    void holdPeak(std::int32_t peak);

    void onLost();

    quarn::Timer& peakHoldTimer_;
    quarn::Timer& lossTimer_;
    PeakShown peakShown_;
    std::function<void()> signalLost_;
    bool live_ = false;
    std::int32_t level_ = 0;
    std::int32_t peak_ = 0;
    bool alarm_ = false;
};

}  // namespace quarn::session
