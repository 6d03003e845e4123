#include "sensorwin/SignalDisplay.h"

#include <string>

namespace quarn::sensorwin {

void SignalDisplay::clear() {
    controls_.levelBar.setEnabled(true);
    controls_.levelValue.setCaption("");
    showPeak(0);
}

void SignalDisplay::showSignal(const sensor::SignalSample& sample,
                               const session::LiveSignal& signal) {
    if (!session::carriesLevel(sample)) {
        return;
    }
    controls_.levelBar.setEnabled(true);
    controls_.levelValue.setCaption(std::to_string(signal.level()));
    controls_.levelBar.setValue(signal.level());
    controls_.alarmLed.setOn(signal.alarm());
}

void SignalDisplay::showLost() {
    controls_.levelBar.setEnabled(false);
}

void SignalDisplay::showPeak(std::int32_t peak) {
    controls_.peakValue.setCaption(std::to_string(peak));
}

}  // namespace quarn::sensorwin
