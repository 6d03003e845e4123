#include "session/LiveSignal.h"

#include <utility>

namespace quarn::session {

LiveSignal::LiveSignal(quarn::Timer& peakHoldTimer, PeakShown peakShown)
    : peakHoldTimer_(peakHoldTimer), peakShown_(std::move(peakShown)) {
    peakHoldTimer_.setTickHandler([this] { onPeakHoldExpired(); });
}

void LiveSignal::clear() {
    level_ = 0;
    alarm_ = false;
    peakHoldTimer_.setEnabled(false);
    peakHoldTimer_.setInterval(0);
    holdPeak(0);
}

void LiveSignal::take(const sensor::SignalSample& sample) {
    if (!carriesLevel(sample)) {
        return;
    }
    level_ = sample.level;
    alarm_ = sample.alarm;
    if (level_ > peak_) {
        holdPeak(level_);
        // A new peak holds for the full time again.
        peakHoldTimer_.setEnabled(false);
        peakHoldTimer_.setInterval(kPeakHoldMs);
        peakHoldTimer_.setEnabled(true);
    }
}

void LiveSignal::onPeakHoldExpired() {
    holdPeak(level_);
}

void LiveSignal::holdPeak(std::int32_t peak) {
    peak_ = peak;
    if (peakShown_) {
        peakShown_(peak_);
    }
}

}  // namespace quarn::session
