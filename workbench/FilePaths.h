#pragma once
// File names reach the tool windows as UTF-8 from the file dialogs; the file
// system is given them as such, so a name with accents is the same file on
// every system.

#include <string>

#include "platform/Utf8Path.h"

namespace quarn::workbench {

// The last part of a path (the file's name), as UTF-8.
inline std::string fileNameOf(const std::string& utf8Path) {
    return utf8Of(pathFromUtf8(utf8Path).filename());
}

}  // namespace quarn::workbench
