#include "sim/gadget/FaultCommand.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "sim/Adapter.h"
#include "sim/DeviceConfig.h"

namespace quarn::gadget {
namespace {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text, int base = 10) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, base);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> parseRate(std::string_view text) {
    // from_chars for double is missing from older standard libraries.
    const std::string copy(text);
    char* end = nullptr;
    const double rate = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !(rate >= 0.0 && rate <= 1.0)) {
        return std::nullopt;
    }
    return rate;
}

std::optional<std::vector<std::uint8_t>> parseHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const auto byte = parseNumber<std::uint8_t>(text.substr(at, 2), 16);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string applySetting(sim::Adapter& adapter, std::string_view name, std::string_view value) {
    const std::string bad = "bad value for " + std::string(name) + ": " + std::string(value);
    if (name == "sensor") {
        sim::DeviceConfig config;
        config.serial = std::string(value);
        adapter.attachDevice(config);
        return {};
    }
    if (name == "other") {
        const auto type = parseNumber<std::uint16_t>(value, 16);
        if (!type) {
            return bad;
        }
        sim::DeviceConfig config;
        config.type = *type;
        adapter.attachDevice(config);
        return {};
    }
    if (name == "drop" || name == "corrupt" || name == "short") {
        const auto rate = parseRate(value);
        if (!rate) {
            return bad;
        }
        if (name == "drop") {
            adapter.setDropReplyRate(*rate);
        } else if (name == "corrupt") {
            adapter.setCorruptChecksumRate(*rate);
        } else {
            adapter.setShortReplyRate(*rate);
        }
        return {};
    }
    if (name == "noise") {
        const auto bytes = parseHex(value);
        if (!bytes) {
            return bad;
        }
        adapter.injectNoise(*bytes);
        return {};
    }
    if (name == "flood" || name == "delay") {
        const auto number = parseNumber<int>(value);
        if (!number || *number < 0) {
            return bad;
        }
        if (name == "flood") {
            adapter.setNoiseFlood(*number);
        } else {
            adapter.setReplyDelayMs(*number);
        }
        return {};
    }
    if (name == "seed") {
        const auto seed = parseNumber<std::uint32_t>(value);
        if (!seed) {
            return bad;
        }
        adapter.setSeed(*seed);
        return {};
    }
    return "unknown command: " + std::string(name);
}

}  // namespace

std::string applyFaultCommand(sim::Adapter& adapter, std::string_view command) {
    if (command == "sensor") {
        adapter.attachDevice(sim::DeviceConfig{});
        return {};
    }
    if (command == "detach") {
        adapter.detachDevice();
        return {};
    }
    if (command == "reattach") {
        return adapter.reattachDevice() ? std::string() : "no detached device to put back";
    }
    const std::size_t equals = command.find('=');
    if (equals == std::string_view::npos) {
        return "unknown command: " + std::string(command);
    }
    return applySetting(adapter, command.substr(0, equals), command.substr(equals + 1));
}

}  // namespace quarn::gadget
