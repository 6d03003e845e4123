#pragma once
// How a command ended, as --json gives it: one JSON object with the status
// in a word, the exit status and the message in plain words, and the
// command's own results beside them.

#include <string>
#include <string_view>

namespace quarn::cli {

// The exit status in a word: "done", "usage", "no_programmer",
// "no_sensor", "not_verified", "timed_out", "cannot_start", "interrupted".
std::string statusWord(int exitStatus);

// The text with each byte that is not part of well-formed UTF-8 replaced
// by U+FFFD: what a message repeats from the command line, or a serial
// number from the wire, may hold any bytes, and a JSON text may not.
std::string wellFormedUtf8(std::string_view text);

// {"status":…,"exit":…,"message":…} followed by `members` (the command's
// own members, "\"device\":{…}", without braces; empty for none).
std::string outcomeJson(int exitStatus, const std::string& message, const std::string& members);

}  // namespace quarn::cli
