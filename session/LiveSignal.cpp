#include "session/LiveSignal.h"

#include <utility>

namespace quarn::session {

LiveSignal::LiveSignal(quarn::Timer& peakHoldTimer, quarn::Timer& lossTimer, PeakShown peakShown,
                       std::function<void()> signalLost)
    : peakHoldTimer_(peakHoldTimer),
      lossTimer_(lossTimer),
      peakShown_(std::move(peakShown)),
      signalLost_(std::move(signalLost)) {
    peakHoldTimer_.setTickHandler([this] { onPeakHoldExpired(); });
    lossTimer_.setTickHandler([this] { onLost(); });
}

void LiveSignal::stop() {
    peakHoldTimer_.setEnabled(false);
    lossTimer_.setEnabled(false);
    live_ = false;
}

void LiveSignal::onLost() {
    lossTimer_.setEnabled(false);
    live_ = false;
    if (signalLost_) {
        signalLost_();
    }
}

void LiveSignal::clear() {
    level_ = 0;
    alarm_ = false;
    live_ = false;
    lossTimer_.setEnabled(false);
    peakHoldTimer_.setEnabled(false);
    peakHoldTimer_.setInterval(0);
    holdPeak(0);
}

void LiveSignal::take(const sensor::SignalSample& sample) {
    // Each sample puts the loss off for the full time again.
    live_ = true;
    lossTimer_.setEnabled(false);
    lossTimer_.setInterval(kSignalLostAfterMs);
    lossTimer_.setEnabled(true);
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
