#pragma once
// The description that the programmer's USB adapter carries in its EEPROM.
// The program opens the one adapter described so, and names it in its
// messages.

namespace quarn {

inline constexpr char kProgrammerDescription[] = "QuarnProg";

}  // namespace quarn
