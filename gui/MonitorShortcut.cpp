#include "gui/MonitorShortcut.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quarn::gui {

MonitorShortcut::MonitorShortcut(std::function<void()> showMonitor)
    : showMonitor_(std::move(showMonitor)) {
    QCoreApplication::instance()->installEventFilter(this);
}

MonitorShortcut::~MonitorShortcut() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
    }
}

// A window with a shortcut of its own for the same keys (the start window)
// takes them before they arrive here as a key press.
bool MonitorShortcut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_D &&
            key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && showMonitor_) {
            showMonitor_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quarn::gui
