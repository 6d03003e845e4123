#include "gui/ParentConsole.h"

#if defined(_WIN32)
#include <windows.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#endif

namespace quarn::gui {

#if defined(_WIN32)

namespace {

bool goesSomewhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void useParentConsole() {
    const bool outputTaken = goesSomewhere(STD_OUTPUT_HANDLE);
    const bool errorsTaken = goesSomewhere(STD_ERROR_HANDLE);
    if ((!outputTaken || !errorsTaken) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!outputTaken) {
            std::freopen("CONOUT$", "w", stdout);
        }
        if (!errorsTaken) {
            std::freopen("CONOUT$", "w", stderr);
        }
    }
    // Qt shows the help in a message box when it finds no console; where
    // there is somewhere to print, it prints.
    if (goesSomewhere(STD_OUTPUT_HANDLE) || GetConsoleWindow() != nullptr) {
        qputenv("QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES", QByteArrayLiteral("1"));
    }
}

#else

void useParentConsole() {}

#endif

}  // namespace quarn::gui
