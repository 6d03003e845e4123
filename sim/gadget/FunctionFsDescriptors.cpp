#include "sim/gadget/FunctionFsDescriptors.h"

#include <linux/usb/ch9.h>
#include <linux/usb/functionfs.h>

#include "sim/Ft232r.h"

namespace quarn::gadget {
namespace {

// Little-endian fields, as FunctionFS and USB want them.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}
void setLength(std::vector<std::uint8_t>& out) {
    const auto length = static_cast<std::uint32_t>(out.size());
    for (int i = 0; i < 4; ++i) {
        out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    }
}

void putBulkEndpoint(std::vector<std::uint8_t>& out, std::uint8_t address) {
    out.push_back(USB_DT_ENDPOINT_SIZE);
    out.push_back(USB_DT_ENDPOINT);
    out.push_back(address);
    out.push_back(USB_ENDPOINT_XFER_BULK);
    put16(out, static_cast<std::uint16_t>(sim::ft232r::kPacketSize));
    out.push_back(0);  // bInterval
}

}  // namespace

std::vector<std::uint8_t> functionFsDescriptors() {
    std::vector<std::uint8_t> out;
    put32(out, FUNCTIONFS_DESCRIPTORS_MAGIC_V2);
    put32(out, 0);  // length, set below
    put32(out, FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_ALL_CTRL_RECIP);
    constexpr std::uint32_t kFullSpeedDescriptors = 3;
    put32(out, kFullSpeedDescriptors);
    // The interface: vendor specific, two endpoints, no string.
    out.push_back(USB_DT_INTERFACE_SIZE);
    out.push_back(USB_DT_INTERFACE);
    out.push_back(0);  // bInterfaceNumber
    out.push_back(0);  // bAlternateSetting
    out.push_back(2);  // bNumEndpoints
    out.push_back(USB_CLASS_VENDOR_SPEC);
    out.push_back(USB_SUBCLASS_VENDOR_SPEC);
    out.push_back(0xFF);  // bInterfaceProtocol
    out.push_back(0);     // iInterface
    // The IN endpoint first: FunctionFS gives it file ep1, the OUT one ep2,
    // and dummy_hcd's first free bulk endpoints are 1 IN and 2 OUT, the
    // addresses of the FT232R (0x81, 0x02).
    putBulkEndpoint(out, sim::ft232r::kBulkInEndpoint);
    putBulkEndpoint(out, sim::ft232r::kBulkOutEndpoint);
    setLength(out);
    return out;
}

std::vector<std::uint8_t> functionFsStrings() {
    std::vector<std::uint8_t> out;
    put32(out, FUNCTIONFS_STRINGS_MAGIC);
    put32(out, 0);  // length, set below
    put32(out, 0);  // strings
    put32(out, 0);  // languages
    setLength(out);
    return out;
}

}  // namespace quarn::gadget
