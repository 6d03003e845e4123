#pragma once
// The live signal column: the session's level as a number and on the
// slider, the alarm output on the LED, and the held peak.

#include <cstdint>

#include "platform/controls/Indicators.h"
#include "platform/controls/Label.h"
#include "sensor/SensorReplies.h"
#include "session/LiveSignal.h"

namespace quarn::sensorwin {

// The level bar's scale: the span of levels the bar fills and its ticks.
struct LevelScale {
    std::int32_t maximum;
    std::int32_t majorTick;
    std::int32_t minorTick;
};
inline constexpr LevelScale kLevelBarScale{20000, 5000, 2500};

struct SignalColumnControls {
    quarn::Label& levelValue;
    quarn::Label& peakValue;
    quarn::Slider& levelBar;
    quarn::Led& alarmLed;
};

class SignalDisplay {
  public:
    explicit SignalDisplay(SignalColumnControls controls) : controls_(controls) {}

    // A fresh column: no level shown yet, and a held peak of 0.
    void clear();
    // One sample as the live signal took it; only one that carriesLevel
    // is shown.
    void showSignal(const sensor::SignalSample& sample, const session::LiveSignal& signal);
    void showPeak(std::int32_t peak);
    // No sample has come for a while: the level bar greys out until the
    // next one (its texts stay as they are).
    void showLost();

  private:
    SignalColumnControls controls_;
};

}  // namespace quarn::sensorwin
