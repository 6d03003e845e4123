// Thousands of short sessions with a faulty line, a faulty sensor and a
// technician who clicks at random. Whatever happens, every parameter write
// the sensor receives carries, in each parameter, either a value the sensor
// itself held or a value the technician picked for that parameter.
//
// With forged frames on top (frames with a valid checksum that the sensor
// never sent, as a receive cycle may cut them out of line noise), the check
// is stricter: each value written is the one the sensor held just before,
// or one the technician picked since the sensor's last whole reply reached
// the lists. A whole, well-formed parameter reply is indistinguishable from
// the sensor's own while the program waits for one, so such frames are
// forged only while it does not; every other forged frame comes at any time.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "scenario/sensor/SensorSession.h"

namespace quarn::sensorwin {
namespace {

using sensor::Parameter;

constexpr std::uint32_t kSessions = 2000;
constexpr std::int64_t kSessionMs = 9000;  // about 3 s of it before the window opens
constexpr std::int64_t kStepMs = 10;

constexpr std::array<std::uint8_t, 6> kMin{1, 1, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 6> kMax{9, 9, 2, 2, 1, 2};

struct Totals {
    int sessionsWithWindow = 0;
    int writes = 0;
    int choices = 0;
    int reads = 0;
    int forged = 0;
};

enum class Forging { Off, On };

class RandomSession {
  public:
    RandomSession(const std::string& directory, std::uint32_t seed, Forging forging = Forging::Off)
        : seed_(seed), forging_(forging), rng_(seed), session_(directory) {}

    // Returns an empty text, or a description of the first bad write.
    std::string run(Totals& totals) {
        sim::DeviceConfig config = randomSensor();
        for (std::size_t i = 0; i < 6; ++i) {
            allowed_[i].insert(wireValues(config.parameters)[i]);
        }
        held_ = wireValues(config.parameters);
        adapter_ = &session_.plug(config);
        adapter_->setSeed(seed_);
        adapter_->setReplyDelayMs(pick({0, 5, 20, 45, 70, 120}));
        adapter_->setDropReplyRate(pickRate({0.0, 0.0, 0.05, 0.2, 0.5}));
        adapter_->setCorruptChecksumRate(pickRate({0.0, 0.0, 0.05, 0.2}));
        adapter_->setShortReplyRate(pickRate({0.0, 0.0, 0.05, 0.2}));
        session_.start(false);

        bool opened = false;
        std::size_t seen = 0;
        while (session_.clock.nowMs() < kSessionMs && !session_.app.ended()) {
            act(totals);
            session_.clock.advance(kStepMs);
            opened = opened || session_.window.visible();
            const auto& frames = adapter_->receivedFrames();
            for (; seen < frames.size(); ++seen) {
                const std::string fault = check(frames[seen], totals);
                if (!fault.empty()) {
                    return fault;
                }
            }
            afterStep();
        }
        totals.sessionsWithWindow += opened ? 1 : 0;
        return {};
    }

  private:
    static std::array<std::uint8_t, 6> wireValues(const sim::ZelParameters& p) {
        return {p.sensitivity, p.relayOnTime, p.reactionSpeed,
                p.mainsFilter, p.highTraffic, p.height};
    }

    int pick(std::initializer_list<int> options) {
        std::uniform_int_distribution<std::size_t> d(0, options.size() - 1);
        return *(options.begin() + d(rng_));
    }
    double pickRate(std::initializer_list<double> options) {
        std::uniform_int_distribution<std::size_t> d(0, options.size() - 1);
        return *(options.begin() + d(rng_));
    }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    sim::DeviceConfig randomSensor() {
        sim::DeviceConfig config;
        config.firmware = static_cast<std::uint16_t>(pick({0x0100, 0x01FF, 0x0200, 0x0310}));
        std::array<std::uint8_t, 6> v{};
        for (std::size_t i = 0; i < 6; ++i) {
            v[i] = static_cast<std::uint8_t>(uniform(kMin[i], kMax[i]));
        }
        config.parameters = {v[0], v[1], v[2], v[3], v[4], v[5]};
        config.randomMotion = chance(0.3);
        config.seed = seed_;
        return config;
    }

    // Replies that report the sensor's values with one of them out of range.
    void forceBadReplies() {
        auto values = wireValues(adapter_->zelSensor()->parameters());
        const auto k = static_cast<std::size_t>(uniform(0, 5));
        values[k] = k < 2 ? static_cast<std::uint8_t>(pick({0, 10, 200}))
                          : static_cast<std::uint8_t>(uniform(kMax[k] + 1, 255));
        adapter_->zelSensor()->setForcedReplyValues(values);
        // A sensor without the height reports these whole when k is the
        // height, and they go stale as the sensor stores new values: the
        // sensor itself then reports values it no longer holds.
        for (std::size_t i = 0; i < values.size(); ++i) {
            reportedByForce_[i].insert(values[i]);
        }
    }

    void act(Totals& totals) {
        SensorWindow& w = session_.window;
        // The five visible lists, in payload order.
        auto list = [&w](std::size_t which) -> ComboList& {
            return w.parameterList(static_cast<Parameter>(which));
        };
        if (w.visible() && chance(0.04)) {
            const auto which = static_cast<std::size_t>(uniform(0, 4));
            ComboList& chosen = list(which);
            if (chance(0.8)) {
                chosen.dropDown();
            }
            const auto index = static_cast<std::int16_t>(uniform(0, chosen.listCount() - 1));
            chosen.userSelect(index);
            const auto wire = static_cast<std::uint8_t>(index + (which < 2 ? 1 : 0));
            allowed_[which].insert(wire);
            picksSinceReply_[which].insert(wire);
            ++totals.choices;
        }
        if (w.visible() && chance(0.015)) {
            list(static_cast<std::size_t>(uniform(0, 4))).dropDown();  // closed unclicked
        }
        if (adapter_->zelSensor() != nullptr) {
            // Bad replies now and then, for about a second at a time.
            if (!adapter_->zelSensor()->config().forcedReplyValues && chance(0.002)) {
                forceBadReplies();
            } else if (chance(0.01)) {
                adapter_->zelSensor()->setForcedReplyValues(std::nullopt);
            }
        }
        if (chance(0.003)) {
            if (adapter_->hasDevice()) {
                adapter_->detachDevice();
            } else {
                adapter_->reattachDevice();
            }
        }
        if (chance(0.002)) {
            if (adapter_->plugged()) {
                session_.bus.unplug(*adapter_);
            } else {
                session_.bus.replug(*adapter_);
            }
        }
        if (w.visible() && chance(0.0005)) {
            w.exitMenu.click();
        }
        if (forging_ == Forging::On && adapter_->plugged() && chance(0.02)) {
            forgeFrame(totals);
        }
    }

    // What the sensor holds now, and the picks that a whole reply has
    // overwritten in the lists.
    void afterStep() {
        if (const sim::ZelSensor* zel = adapter_->zelSensor()) {
            held_ = wireValues(zel->parameters());
        }
        const bool pending = session_.window.conversation().readParametersPending;
        if (readPendingWas_ && !pending) {
            for (auto& picks : picksSinceReply_) {
                picks.clear();
            }
        }
        readPendingWas_ = pending;
    }

    std::uint8_t randomByte() { return static_cast<std::uint8_t>(uniform(0, 255)); }
    // A parameter value: in its range half of the time.
    std::uint8_t parameterByte(std::size_t which) {
        return chance(0.5) ? static_cast<std::uint8_t>(uniform(kMin[which], kMax[which]))
                           : randomByte();
    }

    // One frame the sensor never sent, with a checksum that matches.
    void forgeFrame(Totals& totals) {
        const bool waitingForParameters = session_.window.conversation().readParametersPending;
        std::uint8_t command = 0;
        std::vector<std::uint8_t> payload;
        switch (uniform(0, 5)) {
            case 0: {  // a parameter reply, whole and in range only while none is awaited
                command = 3;
                const auto length = static_cast<std::size_t>(uniform(1, 8));
                for (std::size_t i = 0; i < length; ++i) {
                    payload.push_back(i < 6 ? parameterByte(i) : randomByte());
                }
                if (waitingForParameters && payload.size() >= 5) {
                    payload[static_cast<std::size_t>(uniform(0, 4))] = 0xEE;
                }
                break;
            }
            case 1: {  // an identity: this sensor with other versions, or another device
                command = 1;
                const sim::DeviceConfig& config =
                    adapter_->hasDevice() ? adapter_->device()->config() : sim::DeviceConfig{};
                payload = {0x01, static_cast<std::uint8_t>(chance(0.8) ? 0x01 : 0x02)};
                for (std::size_t i = 0; i < 10; ++i) {
                    payload.push_back(static_cast<std::uint8_t>(
                        i < config.serial.size() ? config.serial[i] : ' '));
                }
                payload.push_back(0x01);
                payload.push_back(0x02);
                payload.push_back(static_cast<std::uint8_t>(pick({0x01, 0x02, 0x03})));
                payload.push_back(randomByte());
                break;
            }
            case 2:
                command = static_cast<std::uint8_t>(pick({5, 21}));
                break;
            case 3:
                command = 23;
                payload = {static_cast<std::uint8_t>(pick({2, 2, 1})), randomByte(), randomByte(),
                           randomByte()};
                break;
            default:
                command = randomByte();
                payload.resize(static_cast<std::size_t>(uniform(0, 20)));
                for (auto& byte : payload) {
                    byte = randomByte();
                }
                break;
        }
        adapter_->injectNoise(sim::encodeFrame(command, payload));
        ++totals.forged;
    }

    std::string check(const sim::ReceivedFrame& frame, Totals& totals) {
        if (frame.command == 2) {
            ++totals.reads;
        }
        if (frame.command != 4 || !frame.checksumOk) {
            return {};
        }
        ++totals.writes;
        const sim::ZelSensor* zel = adapter_->zelSensor();
        if (forging_ == Forging::On && zel != nullptr &&
            frame.payload.size() != (zel->hasHeight() ? 6U : 5U)) {
            std::ostringstream out;
            out << "seed " << seed_ << " at " << frame.timeMs << " ms: a write of "
                << frame.payload.size() << " values to a sensor of firmware " << std::hex
                << zel->config().firmware;
            return out.str();
        }
        for (std::size_t i = 0; i < frame.payload.size() && i < 6; ++i) {
            const std::uint8_t value = frame.payload[i];
            const bool strictlyAllowed = value == held_[i] ||
                                         picksSinceReply_[i].count(value) != 0 ||
                                         reportedByForce_[i].count(value) != 0;
            if (forging_ == Forging::On && !strictlyAllowed) {
                std::ostringstream out;
                out << "seed " << seed_ << " at " << frame.timeMs << " ms: parameter " << i
                    << " written as " << int(value) << ", the sensor held " << int(held_[i])
                    << " and the technician did not pick it";
                return out.str();
            }
            if (allowed_[i].count(value) == 0) {
                std::ostringstream out;
                out << "seed " << seed_ << " at " << frame.timeMs << " ms: parameter " << i
                    << " written as " << int(frame.payload[i]) << ", allowed:";
                for (const auto v : allowed_[i]) {
                    out << ' ' << int(v);
                }
                return out.str();
            }
        }
        return {};
    }

    std::uint32_t seed_;
    Forging forging_;
    std::mt19937 rng_;
    testing::SensorSession session_;
    sim::Adapter* adapter_ = nullptr;
    std::array<std::set<std::uint8_t>, 6> allowed_;
    std::array<std::uint8_t, 6> held_{};
    std::array<std::set<std::uint8_t>, 6> picksSinceReply_;
    std::array<std::set<std::uint8_t>, 6> reportedByForce_;
    bool readPendingWas_ = false;
};

TEST(ParameterWriteProperty, SensorReceivesOnlyValuesItHeldOrTheTechnicianPicked) {
    testing::SessionDirectory dir;
    Totals totals;
    for (std::uint32_t seed = 1; seed <= kSessions; ++seed) {
        RandomSession session(dir.path.string(), seed);
        const std::string fault = session.run(totals);
        ASSERT_EQ(fault, "");
    }
    std::cout << "sessions with the window open: " << totals.sessionsWithWindow
              << ", choices: " << totals.choices << ", writes: " << totals.writes
              << ", reads: " << totals.reads << '\n';
    // The sessions did exercise the window and the writes.
    EXPECT_GT(totals.sessionsWithWindow, static_cast<int>(kSessions) / 2);
    EXPECT_GT(totals.writes, static_cast<int>(kSessions));
    EXPECT_GT(totals.choices, static_cast<int>(kSessions));
}

TEST(ParameterWriteProperty, ForgedFramesNeverLeadToAWriteOfAValueNobodyChose) {
    constexpr std::uint32_t kForgedSessions = 1000;
    testing::SessionDirectory dir;
    Totals totals;
    for (std::uint32_t seed = 1; seed <= kForgedSessions; ++seed) {
        RandomSession session(dir.path.string(), seed + 100000, Forging::On);
        const std::string fault = session.run(totals);
        ASSERT_EQ(fault, "");
    }
    std::cout << "forged frames: " << totals.forged << ", choices: " << totals.choices
              << ", writes: " << totals.writes << '\n';
    EXPECT_GT(totals.forged, static_cast<int>(kForgedSessions) * 5);
    EXPECT_GT(totals.writes, static_cast<int>(kForgedSessions));
}

}  // namespace
}  // namespace quarn::sensorwin
