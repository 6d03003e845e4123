#include "cli/ChangeRecordLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "cli/Outcome.h"
#include "paramfile/FileKeys.h"
#include "paramfile/LocalTime.h"
#include "paramfile/ParameterFile.h"
#include "platform/Utf8Path.h"

namespace quarn::cli {

namespace {

std::string valueJson(sensor::Parameter parameter, std::int16_t index) {
    const std::optional<std::string> text = paramfile::fileValueText(parameter, index);
    return text ? paramfile::jsonStringText(*text) : "null";
}

// Whether the file exists, is not empty and its last byte is not a line
// end: a record cut short by a crash.
bool endsMidLine(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) {
        return false;
    }
    file.seekg(-1, std::ios::end);
    char last = '\n';
    file.get(last);
    return last != '\n';
}

}  // namespace

std::string changeRecordLine(const session::ParameterChange& change, const std::string& serial) {
    std::string line =
        "{\"time\":" + paramfile::jsonStringText(paramfile::isoLocalTime(change.time)) +
        ",\"serial\":" + paramfile::jsonStringText(wellFormedUtf8(serial)) + ",\"parameter\":" +
        paramfile::jsonStringText(std::string(paramfile::fileKeyOf(change.parameter).key)) +
        ",\"old\":" + valueJson(change.parameter, change.oldIndex) +
        ",\"new\":" + valueJson(change.parameter, change.newIndex) +
        ",\"acknowledged\":" + (change.acknowledged ? "true" : "false");
    switch (change.readBack) {
        case session::ReadBack::Verified:
            line +=
                ",\"verified\":true,\"read_back\":" + valueJson(change.parameter, change.newIndex);
            break;
        case session::ReadBack::Differs:
            line += ",\"verified\":false,\"read_back\":" +
                    valueJson(change.parameter, change.reportedIndex);
            break;
        case session::ReadBack::Awaited:
            line += ",\"verified\":false,\"read_back\":null";
            break;
    }
    return line + "}";
}

std::vector<std::string> changeRecordLines(const std::vector<session::ChangeLogEntry>& entries,
                                           std::size_t first, const std::string& serial) {
    std::vector<std::string> lines;
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (const auto* change = std::get_if<session::ParameterChange>(&entries[i])) {
            lines.push_back(changeRecordLine(*change, serial));
        }
    }
    return lines;
}

std::optional<std::string> appendLines(const std::string& utf8Path,
                                       const std::vector<std::string>& lines) {
    const std::filesystem::path path = pathFromUtf8(utf8Path);
    // No lines: the file is only opened (and made when missing), to learn
    // whether it can be written.
    std::string bytes = !lines.empty() && endsMidLine(path) ? "\n" : "";
    for (const std::string& line : lines) {
        bytes += line + "\n";
    }
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file) {
        return std::strerror(errno);
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    if (!file) {
        return "the records could not be written whole";
    }
    return std::nullopt;
}

}  // namespace quarn::cli
