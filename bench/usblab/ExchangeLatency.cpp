// The time from a request's write to its whole reply in the backend's queue,
// over many exchanges with the programmer on the libftdi backend: the
// identity request, whose 27-byte reply the programmer gives itself. Run it
// in the USB lab (real kernel, the gadget at 9600 baud) and on the libusb
// stand-in to compare:
//
//   bench_exchange_latency [EXCHANGES]
//   QUARN_USBSTAND_SCENE=QuarnProg LD_LIBRARY_PATH=build/release/usbstand
//   build/release/bench/usblab/bench_exchange_latency
//
// Prints the median, 99th percentile and worst time in milliseconds, and how
// many replies were not whole within 500 ms.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "drivers/libftdi/LibFtdiDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::array<unsigned char, 7> kIdentityRequest{0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x03};
constexpr quarn::FtDword kIdentityReplyBytes = 27;
constexpr auto kGiveUp = std::chrono::milliseconds(500);

double percentile(std::vector<double> sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 1000;
    quarn::libftdi::LibFtdiDriver driver;
    char name[] = "QuarnProg";
    quarn::FtHandle handle = nullptr;
    if (driver.openEx(name, quarn::ft::kOpenByDescription, &handle) != quarn::ft::kOk) {
        std::fprintf(stderr, "the programmer does not open\n");
        return 1;
    }
    std::vector<double> ms;
    int lost = 0;
    std::array<unsigned char, 256> scratch{};
    for (int i = 0; i < exchanges; ++i) {
        std::array<unsigned char, 7> request = kIdentityRequest;
        quarn::FtDword written = 0;
        driver.purge(handle, quarn::ft::kPurgeRx | quarn::ft::kPurgeTx);
        const Clock::time_point start = Clock::now();
        if (driver.write(handle, request.data(), request.size(), &written) != quarn::ft::kOk) {
            std::fprintf(stderr, "write failed\n");
            return 1;
        }
        quarn::FtDword waiting = 0;
        while (waiting < kIdentityReplyBytes && Clock::now() - start < kGiveUp) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (driver.getQueueStatus(handle, &waiting) != quarn::ft::kOk) {
                std::fprintf(stderr, "the programmer is gone\n");
                return 1;
            }
        }
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        if (waiting < kIdentityReplyBytes) {
            ++lost;
            continue;
        }
        ms.push_back(took.count());
        quarn::FtDword got = 0;
        driver.read(handle, scratch.data(), std::min<quarn::FtDword>(waiting, scratch.size()),
                    &got);
    }
    driver.close(handle);
    if (ms.empty()) {
        std::printf("no reply in %d exchanges\n", exchanges);
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("exchanges %d, replies %zu, not whole within 500 ms %d\n", exchanges, ms.size(),
                lost);
    std::printf("write to whole reply: median %.1f ms, p99 %.1f ms, worst %.1f ms\n",
                percentile(ms, 0.5), percentile(ms, 0.99), ms.back());
    return 0;
}
