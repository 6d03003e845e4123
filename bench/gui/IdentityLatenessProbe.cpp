#include "IdentityLatenessProbe.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "PeakMemory.h"

#include "sensor/IdentityCycle.h"
#include "sensor/SensorConversation.h"

namespace quarn::bench {

namespace {

constexpr int kHeartbeatMs = 5;

double millisecondsBetween(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

IdentityLatenessProbe::IdentityLatenessProbe(gui::GuiApplication& gui)
    : QObject(QCoreApplication::instance()), gui_(gui), lastBeat_(Clock::now()) {
    heartbeat_.setTimerType(Qt::PreciseTimer);
    connect(&heartbeat_, &QTimer::timeout, this, [this] { beat(); });
    heartbeat_.start(kHeartbeatMs);
}

void IdentityLatenessProbe::beat() {
    const Clock::time_point now = Clock::now();
    const double sinceLastBeat = millisecondsBetween(lastBeat_, now);
    lastBeat_ = now;
    sensorwin::SensorWindow& window = gui_.sensorWindow();
    if (!open_) {
        if (!window.visible()) {
            lastSeenClosed_ = now;
            return;
        }
        // The window opened inside some handler since the last beat, and
        // whatever that handler did in showing it blocked the loop until
        // now: the opening is dated to the last beat that saw it closed.
        open_ = true;
        opened_ = lastSeenClosed_;
    }
    longestStallMs_ = std::max(longestStallMs_, sinceLastBeat);
    if (window.statusBar.panelText(sensorwin::kIdentityPanel).empty()) {
        return;
    }
    const int interval = window.conversationTimer->interval();
    const double expected = sensor::ticksBetweenIdentityCycles(interval) * double(interval);
    const double came = millisecondsBetween(opened_, now);
    std::printf(
        "first identity cycle %.0f ms after the sensor window opened (due after %.0f ms: %.0f ms "
        "late; timer tick %d ms); longest event-loop stall meanwhile %.0f ms; peak memory %.1f "
        "MB\n",
        came, expected, came - expected, interval, longestStallMs_, peakResidentMegabytes());
    std::fflush(stdout);
    heartbeat_.stop();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

}  // namespace quarn::bench
