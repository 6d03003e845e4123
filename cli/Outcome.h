#pragma once
// How a command ended, as --json gives it: one JSON object with the status
// in a word, the exit status and the message in plain words, and the
// command's own results beside them.

#include <string>

namespace quarn::cli {

// The exit status in a word: "done", "usage", "no_programmer",
// "no_sensor", "not_verified", "timed_out", "cannot_start", "interrupted".
std::string statusWord(int exitStatus);

// {"status":…,"exit":…,"message":…} followed by `members` (the command's
// own members, "\"device\":{…}", without braces; empty for none).
std::string outcomeJson(int exitStatus, const std::string& message, const std::string& members);

}  // namespace quarn::cli
