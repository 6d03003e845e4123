#pragma once
// quarnsoft is a Windows GUI program: started from Explorer it opens no
// console window. Started from a console (cmd, PowerShell), --help,
// --version and --diagnose still print there: the program attaches to the
// console it was started from, unless its output already goes somewhere
// (redirected to a file or a pipe). Nothing happens on other systems.

namespace quarn::gui {

void useParentConsole();

}  // namespace quarn::gui
