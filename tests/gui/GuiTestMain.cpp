// The GUI tests need one QApplication for the whole run; they always run
// without a display.

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/QtConversions.h"

namespace {

#if defined(_WIN32)
// Qt for Windows is built here without the offscreen plugin; the minimal one
// draws with the system's fonts.
constexpr char kWithoutDisplay[] = "minimal:enable_fonts";
#else
constexpr char kWithoutDisplay[] = "offscreen";
#endif

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", kWithoutDisplay);
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    quarn::qt::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
