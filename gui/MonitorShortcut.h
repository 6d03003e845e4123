#pragma once
// Ctrl+Shift+D shows the traffic monitor from whichever window of the
// program has the focus: the sensor window, a tool window or the monitor
// itself, not only the start window.

#include <QObject>
#include <functional>

namespace quarn::gui {

class MonitorShortcut final : public QObject {
  public:
    // Watches every key press of the application while it exists.
    explicit MonitorShortcut(std::function<void()> showMonitor);
    ~MonitorShortcut() override;
    MonitorShortcut(const MonitorShortcut&) = delete;
    MonitorShortcut& operator=(const MonitorShortcut&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> showMonitor_;
};

}  // namespace quarn::gui
