#pragma once
// The provisioning audit trail of --log FILE: every change a command wrote
// to the sensor, one JSON object a line (JSON Lines), appended to the file.
// Each record: the time (ISO 8601 with the offset from UTC), the sensor's
// serial number, the parameter, the old and the new value, whether the
// sensor acknowledged the write, and whether the read-back verified it or
// which value it reported.
//
// Appending is safe against a crash: the records of one command go out in
// one write; a line cut short by a crash stays the last line of the file
// and the next append starts on a line of its own, so every other line
// stays whole.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "session/ChangeLog.h"

namespace quarn::cli {

// One record's line, without its line end.
std::string changeRecordLine(const session::ParameterChange& change, const std::string& serial);

// The lines of the change records among entries[first…].
std::vector<std::string> changeRecordLines(const std::vector<session::ChangeLogEntry>& entries,
                                           std::size_t first, const std::string& serial);

// Appends the lines (each ended by "\n") to the file named in UTF-8;
// nothing when it succeeded, the reason when it did not. Without lines the
// file is opened for appending and nothing is written.
std::optional<std::string> appendLines(const std::string& utf8Path,
                                       const std::vector<std::string>& lines);

}  // namespace quarn::cli
