#include "platform/ForwardingDriver.h"

#include <array>
#include <cstddef>

namespace quarn {

const char* vendorName(DriverCall call) {
    static constexpr std::array<const char*, 9> kNames{
        "FT_ListDevices",    "FT_OpenEx",      "FT_ResetDevice", "FT_Purge", "FT_Write",
        "FT_GetQueueStatus", "FT_SetTimeouts", "FT_Read",        "FT_Close"};
    return kNames[static_cast<std::size_t>(call)];
}

FtStatus ForwardingDriver::listDevices(void* arg1, void* arg2, FtDword flags) {
    return finished(DriverCall::ListDevices, inner_.listDevices(arg1, arg2, flags));
}

FtStatus ForwardingDriver::openEx(void* arg1, FtDword flags, FtHandle* handle) {
    return finished(DriverCall::OpenEx, inner_.openEx(arg1, flags, handle));
}

FtStatus ForwardingDriver::resetDevice(FtHandle handle) {
    return finished(DriverCall::ResetDevice, inner_.resetDevice(handle));
}

FtStatus ForwardingDriver::purge(FtHandle handle, FtDword mask) {
    return finished(DriverCall::Purge, inner_.purge(handle, mask));
}

FtStatus ForwardingDriver::write(FtHandle handle, void* buffer, FtDword bytesToWrite,
                                 FtDword* bytesWritten) {
    return finished(DriverCall::Write, inner_.write(handle, buffer, bytesToWrite, bytesWritten));
}

FtStatus ForwardingDriver::getQueueStatus(FtHandle handle, FtDword* rxBytes) {
    return finished(DriverCall::GetQueueStatus, inner_.getQueueStatus(handle, rxBytes));
}

FtStatus ForwardingDriver::setTimeouts(FtHandle handle, FtDword readTimeout, FtDword writeTimeout) {
    return finished(DriverCall::SetTimeouts, inner_.setTimeouts(handle, readTimeout, writeTimeout));
}

FtStatus ForwardingDriver::read(FtHandle handle, void* buffer, FtDword bytesToRead,
                                FtDword* bytesReturned) {
    return finished(DriverCall::Read, inner_.read(handle, buffer, bytesToRead, bytesReturned));
}

FtStatus ForwardingDriver::close(FtHandle handle) {
    return finished(DriverCall::Close, inner_.close(handle));
}

}  // namespace quarn
