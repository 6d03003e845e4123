#pragma once
// The base of every driver that stands between the link and another driver
// (the developer log, the capture recorder, test watchers): each of the nine
// calls goes on to the inner driver unchanged, and after it returns,
// finished() is told which call it was and how it ended. A decorator states
// only what it adds: the calls it must see whole, or finished() alone.

#include <cstdint>

#include "platform/D2xxDriver.h"

namespace quarn {

enum class DriverCall : std::uint8_t {
    ListDevices,
    OpenEx,
    ResetDevice,
    Purge,
    Write,
    GetQueueStatus,
    SetTimeouts,
    Read,
    Close,
};

// The vendor's name of the call ("FT_OpenEx").
const char* vendorName(DriverCall call);

class ForwardingDriver : public D2xxDriver {
  public:
    // The inner driver must outlive this one.
    explicit ForwardingDriver(D2xxDriver& inner) : inner_(inner) {}

    FtStatus listDevices(void* arg1, void* arg2, FtDword flags) override;
    FtStatus openEx(void* arg1, FtDword flags, FtHandle* handle) override;
    FtStatus resetDevice(FtHandle handle) override;
    FtStatus purge(FtHandle handle, FtDword mask) override;
    FtStatus write(FtHandle handle, void* buffer, FtDword bytesToWrite,
                   FtDword* bytesWritten) override;
    FtStatus getQueueStatus(FtHandle handle, FtDword* rxBytes) override;
    FtStatus setTimeouts(FtHandle handle, FtDword readTimeout, FtDword writeTimeout) override;
    FtStatus read(FtHandle handle, void* buffer, FtDword bytesToRead,
                  FtDword* bytesReturned) override;
    FtStatus close(FtHandle handle) override;

  protected:
    // Called after each call has returned from the inner driver, with its
    // status; what it returns is the call's status.
    virtual FtStatus finished(DriverCall /*call*/, FtStatus status) { return status; }

  private:
    D2xxDriver& inner_;
};

}  // namespace quarn
