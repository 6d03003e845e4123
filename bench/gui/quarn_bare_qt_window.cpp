// quarn_bare_qt_window: an empty Qt Widgets window built with the same Qt as
// quarnsoft, the baseline its start-up and memory figures are set against.
//   --first-paint  prints the time from process start to the window's first
//                  paint, then ends; otherwise the window stays until closed.

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstring>

#include "FirstPaintProbe.h"

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    const bool firstPaint = argc > 1 && std::strcmp(argv[argc - 1], "--first-paint") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(480, 320);
    if (firstPaint) {
        new quarn::bench::FirstPaintProbe(&window, launched);
    }
    window.show();
    return QApplication::exec();
}
