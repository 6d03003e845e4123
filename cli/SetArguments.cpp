#include "cli/SetArguments.h"

#include <algorithm>

#include "paramfile/FileKeys.h"

namespace quarn::cli {

namespace {

std::optional<sensor::Parameter> parameterNamed(std::string_view name) {
    for (const paramfile::FileKey& key : paramfile::kFileKeys) {
        if (key.key == name) {
            return key.parameter;
        }
    }
    return std::nullopt;
}

std::string knownNames() {
    std::string names;
    for (const paramfile::FileKey& key : paramfile::kFileKeys) {
        names += (names.empty() ? "" : ", ") + std::string(key.key);
    }
    return names;
}

// Whether the text is a number as a parameter file writes numbers: an
// optional minus, whole digits without a leading zero, an optional
// fraction after a point and an optional exponent.
bool plainNumber(std::string_view text) {
    const auto digits = [&](std::size_t at) {
        std::size_t end = at;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        return end;
    };
    std::size_t at = text.starts_with('-') ? 1 : 0;
    const std::size_t whole = digits(at);
    if (whole == at || (text[at] == '0' && whole > at + 1)) {
        return false;
    }
    at = whole;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = digits(at + 1);
        if (fraction == at + 1) {
            return false;
        }
        at = fraction;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponent = digits(at);
        if (exponent == at) {
            return false;
        }
        at = exponent;
    }
    return at == text.size();
}

// "slow, normal or fast".
std::string alternatives(const paramfile::FileKey& key) {
    const std::int16_t count = sensor::rowOf(key.parameter).itemCount;
    std::string text;
    for (std::int16_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : (i + 1 == count ? " or " : ", ")) +
                *paramfile::fileValueText(key.parameter, i);
    }
    return text;
}

// What the parameter takes, as its complaint about a value of the wrong
// kind says it.
std::string expected(const paramfile::FileKey& key) {
    const std::string domain = paramfile::fileDomainText(key.parameter);
    switch (key.value) {
        case paramfile::FileValue::CountFromOne:
            return "a whole number from " + domain;
        case paramfile::FileValue::HalfSeconds:
            return "seconds from " + domain + " in steps of " +
                   *paramfile::fileValueText(key.parameter, 0);
        case paramfile::FileValue::Words:
            return alternatives(key);
        case paramfile::FileValue::Boolean:
            return "true or false (on or off)";
        case paramfile::FileValue::Metres:
            return "metres: " + alternatives(key);
    }
    return domain;
}

// The value as it stands in a parameter file's text, or nothing when it is
// not of the kind the parameter takes.
std::optional<std::string> fileLiteral(const paramfile::FileKey& key, const std::string& typed) {
    switch (key.value) {
        case paramfile::FileValue::CountFromOne:
        case paramfile::FileValue::HalfSeconds:
        case paramfile::FileValue::Metres:
            if (plainNumber(typed)) {
                return typed;
            }
            return std::nullopt;
        case paramfile::FileValue::Words:
            for (const std::string_view word : key.words) {
                if (!word.empty() && word == typed) {
                    return paramfile::jsonStringText(typed);
                }
            }
            return std::nullopt;
        case paramfile::FileValue::Boolean:
            if (typed == "true" || typed == "on") {
                return std::string("true");
            }
            if (typed == "false" || typed == "off") {
                return std::string("false");
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// A typed value as a message repeats it: a long one cut short.
std::string echoed(const std::string& typed) {
    constexpr std::size_t kLongest = 40;
    return typed.size() <= kLongest ? typed : typed.substr(0, kLongest - 3) + "...";
}

// The reader's error with the parameter named by its key alone: the text
// it read was made here, not given as a file.
paramfile::FileError byParameter(paramfile::FileError error) {
    constexpr std::string_view kPrefix = "parameters.";
    if (error.field.starts_with(kPrefix)) {
        error.field.erase(0, kPrefix.size());
    } else {
        error.problem = "the values cannot be checked: " + error.message();
        error.field.clear();
    }
    return error;
}

}  // namespace

AssignmentsResult parseAssignments(const std::vector<std::string>& words) {
    AssignmentsResult result;
    for (const std::string& word : words) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            result.error = "'" + word + "' is not NAME=VALUE";
            return result;
        }
        const std::string name = word.substr(0, equals);
        const auto parameter = parameterNamed(name);
        if (!parameter) {
            result.error = "'" + name + "' is not a parameter; the names are " + knownNames();
            return result;
        }
        if (std::any_of(result.assignments.begin(), result.assignments.end(),
                        [&](const Assignment& a) { return a.parameter == *parameter; })) {
            result.error = name + " is given twice";
            return result;
        }
        if (equals + 1 == word.size()) {
            result.error = name + " needs a value: " + expected(paramfile::fileKeyOf(*parameter));
            return result;
        }
        result.assignments.push_back({*parameter, word.substr(equals + 1)});
    }
    return result;
}

paramfile::ReadResult assignValues(const paramfile::ParameterFile& current,
                                   const std::vector<Assignment>& assignments) {
    const paramfile::WriteResult written = paramfile::writeParameterFile(current);
    if (!written.ok()) {
        return {{}, written.error};
    }
    // The writer puts the parameters object last: the text up to it is kept
    // (format, time, device), the object is written again with the values.
    const std::string_view marker = "\n  \"parameters\": ";
    const std::size_t at = written.text.rfind(marker);
    if (at == std::string::npos) {
        return {{}, paramfile::FileError{"parameters", "missing"}};
    }
    std::string text = written.text.substr(0, at + marker.size()) + "{";
    bool first = true;
    for (const paramfile::FileKey& key : paramfile::kFileKeys) {
        std::string value;
        const auto assigned =
            std::find_if(assignments.begin(), assignments.end(),
                         [&](const Assignment& a) { return a.parameter == key.parameter; });
        if (assigned != assignments.end()) {
            const std::optional<std::string> literal = fileLiteral(key, assigned->literal);
            if (!literal) {
                return {{},
                        paramfile::FileError{
                            std::string(key.key),
                            "expected " + expected(key) + ", got " + echoed(assigned->literal)}};
            }
            value = *literal;
        } else if (const auto& index = current.listIndex[sensor::indexOf(key.parameter)]) {
            const std::optional<std::string> literal =
                paramfile::fileValueText(key.parameter, *index);
            if (!literal) {
                continue;
            }
            value = key.value == paramfile::FileValue::Words ? paramfile::jsonStringText(*literal)
                                                             : *literal;
        } else {
            continue;
        }
        text += (first ? "" : ", ") + paramfile::jsonStringText(key.key) + ": " + value;
        first = false;
    }
    text += "}\n}\n";
    paramfile::ReadResult read = paramfile::readParameterFile(text);
    if (read.error) {
        read.error = byParameter(std::move(*read.error));
    }
    return read;
}

paramfile::ParameterFile placeholderRecord() {
    paramfile::ParameterFile record;
    // A sensor that carries every parameter, so that each can be named.
    record.device = {link::kZelDeviceType, "0000000000", 0,
                     sensor::firmwareCarryingEveryParameter()};
    record.saved = "2026-01-01T00:00:00+00:00";
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        record.listIndex[sensor::indexOf(row.parameter)] = row.loadSelection;
    }
    return record;
}

}  // namespace quarn::cli
