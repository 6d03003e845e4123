#pragma once
// Measures how late the sensor window's first identity cycle comes: from the
// moment the window is shown to the moment its identity panel first shows
// text, against the pace the conversation timer sets, and the longest time
// the event loop went without turning meanwhile (a window that blocks it
// makes the protocol's timers late), with the process's peak memory. Prints
// one line and ends the program.

#include <QObject>
#include <QTimer>
#include <chrono>

#include "gui/GuiApplication.h"

namespace quarn::bench {

class IdentityLatenessProbe final : public QObject {
  public:
    explicit IdentityLatenessProbe(gui::GuiApplication& gui);

  private:
    using Clock = std::chrono::steady_clock;
    void beat();

    gui::GuiApplication& gui_;
    QTimer heartbeat_;
    Clock::time_point lastBeat_;
    Clock::time_point lastSeenClosed_;
    Clock::time_point opened_;
    bool open_ = false;
    double longestStallMs_ = 0;
};

}  // namespace quarn::bench
