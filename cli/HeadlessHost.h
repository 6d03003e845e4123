#pragma once
// The host services of a program without windows: the application
// directory given at start (the executable's folder, where StringTable.txt
// is looked for first) and the installed data folder beside it, no
// configuration folder of its own, the time of day from the system, the
// wall-clock time from the program's own source of it (tests give a fixed
// one), "." as decimal separator, and the critical message written on the
// error stream.

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

#include "platform/HostServices.h"

namespace quarn::cli {

class HeadlessHost final : public HostServices {
  public:
    using WallTime = std::function<std::chrono::system_clock::time_point()>;

    // Without `wallTime` the system's clock is read.
    HeadlessHost(std::string applicationDirectory, std::ostream& err, WallTime wallTime = {})
        : directory_(std::move(applicationDirectory)), err_(err), wallTime_(std::move(wallTime)) {}

    std::string applicationDirectory() const override { return directory_; }
    std::string installedDataDirectory() const override {
        return installedDataDirectoryBeside(directory_);
    }
    AppVersion version() const override;
    std::string timeOfDay() const override;
    std::chrono::system_clock::time_point wallClock() const override {
        return wallTime_ ? wallTime_() : HostServices::wallClock();
    }
    std::string decimalSeparator() const override { return "."; }
    void showCriticalMessage(const std::string& title, const std::string& text) override;
    void quitApplication() override { quitRequested_ = true; }

    bool quitRequested() const { return quitRequested_; }
    // The last critical message's text, as written on the error stream.
    const std::string& criticalMessage() const { return critical_; }

  private:
    std::string directory_;
    std::ostream& err_;
    WallTime wallTime_;
    bool quitRequested_ = false;
    std::string critical_;
};

}  // namespace quarn::cli
