#pragma once
// A driver that passes every call on to another and writes to the developer
// log each call that failed, with its name and status code, and each open
// and close. The front end puts it between the link and the backend, so the
// cause of a failure is kept where the link only sees one status.

#include <string>

#include "platform/DevLog.h"
#include "platform/ForwardingDriver.h"

namespace quarn {

class LoggedDriver final : public ForwardingDriver {
  public:
    // Both must outlive this driver.
    LoggedDriver(D2xxDriver& inner, DevLog& log) : ForwardingDriver(inner), log_(log) {}

  private:
    FtStatus finished(DriverCall call, FtStatus status) override;

    DevLog& log_;
};

// The vendor's name of a status value ("FT_DEVICE_NOT_OPENED"), or
// "status <n>" for one it does not define.
std::string ftStatusName(FtStatus status);

}  // namespace quarn
