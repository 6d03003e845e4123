#include "sim/gadget/GadgetDaemon.h"

#include <endian.h>
#include <fcntl.h>
#include <linux/usb/functionfs.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/SteadyClock.h"
#include "sim/Adapter.h"
#include "sim/Ft232r.h"
#include "sim/SimulatedBus.h"
#include "sim/gadget/FaultCommand.h"
#include "sim/gadget/FunctionFsDescriptors.h"
#include "sim/gadget/GadgetChip.h"

namespace quarn::gadget {
namespace {

constexpr auto kLineStep = std::chrono::milliseconds(1);
// The simulated bus's reply delay stands for all the time between a request
// written and its reply in the driver, the serial line's included. Here the
// line's 9600 baud and the chip's latency timer take their own time, so the
// programmer's delay is only the sensor's turnaround.
constexpr int kSensorTurnaroundMs = 2;
constexpr auto kRetryPause = std::chrono::milliseconds(5);

void pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text.empty() ? "-" : text;
}

class Daemon {
  public:
    explicit Daemon(const DaemonOptions& options)
        : options_(options), adapter_(bus_.plugAdapter(options.description)) {
        adapter_.attachDevice(sim::DeviceConfig{});
        adapter_.setReplyDelayMs(kSensorTurnaroundMs);
    }

    int run() {
        for (const std::string& command : options_.faultCommands) {
            if (std::string error = applyFaultCommand(adapter_, command); !error.empty()) {
                std::cerr << "quarn-usb-gadget: " << error << '\n';
                return 2;
            }
        }
        if (!openProgrammer()) {
            std::cerr << "quarn-usb-gadget: the simulated programmer does not open\n";
            return 1;
        }
        chip_ = std::make_unique<GadgetChip>(bus_, programmer_, clock_);
        if (!options_.framesLog.empty()) {
            frames_.open(options_.framesLog, std::ios::trunc);
        }
        const std::string dir = options_.functionFsDir;
        ep0_ = ::open((dir + "/ep0").c_str(), O_RDWR);
        if (ep0_ < 0 || !writeAll(ep0_, functionFsDescriptors()) ||
            !writeAll(ep0_, functionFsStrings())) {
            std::cerr << "quarn-usb-gadget: cannot set up FunctionFS in " << dir << '\n';
            return 1;
        }
        // FunctionFS numbers the endpoint files in the descriptors' order.
        bulkIn_ = ::open((dir + "/ep1").c_str(), O_RDWR);
        bulkOut_ = ::open((dir + "/ep2").c_str(), O_RDWR);
        if (bulkIn_ < 0 || bulkOut_ < 0) {
            std::cerr << "quarn-usb-gadget: no bulk endpoints in " << dir << '\n';
            return 1;
        }
        std::thread(&Daemon::runLine, this).detach();
        std::thread(&Daemon::runBulkIn, this).detach();
        std::thread(&Daemon::runBulkOut, this).detach();
        if (!options_.controlPipe.empty()) {
            std::thread(&Daemon::runControlPipe, this).detach();
        }
        std::cout << "ready" << std::endl;
        serveEp0();
        return 1;
    }

  private:
    bool openProgrammer() {
        std::string description = options_.description;
        return bus_.openEx(description.data(), ft::kOpenByDescription, &programmer_) == ft::kOk;
    }

    // The host let go of the gadget: the programmer is out of its socket.
    void unplug() {
        const std::lock_guard lock(mutex_);
        if (adapter_.plugged()) {
            bus_.unplug(adapter_);
        }
    }

    // The host configured the gadget: the programmer is (back) in.
    void plugIn() {
        const std::lock_guard lock(mutex_);
        if (adapter_.plugged()) {
            return;
        }
        bus_.replug(adapter_);
        bus_.close(programmer_);
        if (openProgrammer()) {
            chip_->powerUp(programmer_);
        }
    }

    void serveEp0() {
        std::array<usb_functionfs_event, 4> events{};
        for (;;) {
            const ssize_t got = ::read(ep0_, events.data(), sizeof(events));
            if (got < 0) {
                pause(kRetryPause);
                continue;
            }
            const auto count = static_cast<std::size_t>(got) / sizeof(usb_functionfs_event);
            for (std::size_t i = 0; i < count; ++i) {
                switch (events[i].type) {
                    case FUNCTIONFS_SETUP:
                        answerSetup(events[i].u.setup);
                        break;
                    case FUNCTIONFS_ENABLE:
                        plugIn();
                        break;
                    case FUNCTIONFS_DISABLE:
                    case FUNCTIONFS_UNBIND:
                        unplug();
                        break;
                    default:
                        break;
                }
            }
        }
    }

    void answerSetup(const usb_ctrlrequest& request) {
        SetupRequest setup;
        setup.requestType = request.bRequestType;
        setup.request = request.bRequest;
        setup.value = le16toh(request.wValue);
        setup.index = le16toh(request.wIndex);
        setup.length = le16toh(request.wLength);
        ControlAnswer answer;
        {
            const std::lock_guard lock(mutex_);
            answer = chip_->control(setup);
        }
        const bool towardsHost = (setup.requestType & USB_DIR_IN) != 0;
        // FunctionFS stalls a request when ep0 is used against its direction.
        std::array<std::uint8_t, 256> outData{};
        ssize_t done = 0;
        if (towardsHost) {
            done = answer.stall ? ::read(ep0_, outData.data(), 0)
                                : ::write(ep0_, answer.data.data(), answer.data.size());
        } else {
            done = answer.stall ? ::write(ep0_, outData.data(), 0)
                                : ::read(ep0_, outData.data(),
                                         std::min<std::size_t>(setup.length, outData.size()));
        }
        static_cast<void>(done);  // a stall reports an error by design
    }

    void runLine() {
        std::size_t framesLogged = 0;
        for (;;) {
            {
                const std::lock_guard lock(mutex_);
                chip_->pump();
                logFrames(framesLogged);
            }
            pause(kLineStep);
        }
    }

    void logFrames(std::size_t& logged) {
        const auto& received = adapter_.receivedFrames();
        if (!frames_.is_open() || received.size() == logged) {
            return;
        }
        if (received.size() < logged) {
            logged = 0;
        }
        for (std::size_t i = logged; i < received.size(); ++i) {
            const sim::ReceivedFrame& frame = received[i];
            frames_ << frame.timeMs << ' ' << hex({frame.command}) << ' ' << hex(frame.payload)
                    << (frame.checksumOk ? " ok" : " bad") << '\n';
        }
        frames_.flush();
        logged = received.size();
    }

    void runBulkIn() {
        for (;;) {
            std::optional<std::vector<std::uint8_t>> packet;
            {
                const std::lock_guard lock(mutex_);
                packet = chip_->packetDue();
            }
            if (!packet) {
                pause(kLineStep);
            } else if (!writeAll(bulkIn_, *packet)) {
                pause(kRetryPause);  // not configured now
            }
        }
    }

    void runBulkOut() {
        // One packet at a time: a longer read leaves bytes in the controller.
        std::array<std::uint8_t, sim::ft232r::kPacketSize> packet{};
        for (;;) {
            bool room = false;
            {
                const std::lock_guard lock(mutex_);
                room = chip_->transmitRoom() >= sim::ft232r::kPacketSize;
            }
            if (!room) {
                pause(kLineStep);
                continue;
            }
            const ssize_t got = ::read(bulkOut_, packet.data(), packet.size());
            if (got <= 0) {
                pause(kRetryPause);
                continue;
            }
            const std::lock_guard lock(mutex_);
            chip_->acceptFromHost(std::span(packet.data(), static_cast<std::size_t>(got)));
        }
    }

    void runControlPipe() {
        std::ifstream pipe(options_.controlPipe);
        std::string line;
        while (std::getline(pipe, line)) {
            std::string error;
            {
                const std::lock_guard lock(mutex_);
                error = applyFaultCommand(adapter_, line);
            }
            std::cerr << "quarn-usb-gadget: " << (error.empty() ? line : error) << '\n';
        }
    }

    const DaemonOptions& options_;
    SteadyClock clock_;
    sim::SimulatedBus bus_{clock_};
    sim::Adapter& adapter_;
    FtHandle programmer_ = nullptr;
    std::unique_ptr<GadgetChip> chip_;
    std::mutex mutex_;
    std::ofstream frames_;
    int ep0_ = -1;
    int bulkIn_ = -1;
    int bulkOut_ = -1;
};

}  // namespace

int runGadgetDaemon(const DaemonOptions& options) {
    Daemon daemon(options);
    return daemon.run();
}

}  // namespace quarn::gadget
