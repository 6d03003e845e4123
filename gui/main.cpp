// quarnsoft: the service tool's executable.

#include "gui/ParentConsole.h"
#include "gui/ProgramRun.h"

int main(int argc, char** argv) {
    quarn::gui::useParentConsole();
    return quarn::gui::runProgram(argc, argv);
}
