#include "drivers/diagnosis/VendorSurvey.h"

#include <array>
#include <cstdint>
#include <string>

#include "drivers/diagnosis/Findings.h"

namespace quarn::diagnosis {

namespace {

// The vendor's own name for a status the survey reports.
std::string statusText(FtStatus status) {
    switch (status) {
        case ft::kDeviceNotFound:
            return "FT_DEVICE_NOT_FOUND";
        case ft::kDeviceNotOpened:
            return "FT_DEVICE_NOT_OPENED";
        case ft::kIoError:
            return "FT_IO_ERROR";
        case ft::kInsufficientResources:
            return "FT_INSUFFICIENT_RESOURCES";
        default:
            return "status " + std::to_string(status);
    }
}

// One text field of the adapter at `index` (description or serial number).
std::string listedText(D2xxDriver& driver, FtDword index, FtDword field) {
    std::array<char, ft::kMaxDescription> text{};
    void* byIndex = reinterpret_cast<void*>(static_cast<std::uintptr_t>(index));
    if (driver.listDevices(byIndex, text.data(), ft::kListByIndex | field) != ft::kOk) {
        return {};
    }
    text.back() = '\0';
    return text.data();
}

// Opens the adapter by its serial number (by its description when it has
// none) and closes it again. The vendor library answers FT_DEVICE_NOT_OPENED
// when another program holds the adapter.
void tryOpening(D2xxDriver& driver, AdapterFacts& adapter) {
    const bool bySerial = !adapter.serial.empty();
    std::string key = bySerial ? adapter.serial : adapter.description;
    FtHandle handle = nullptr;
    const FtStatus status = driver.openEx(
        key.data(), bySerial ? ft::kOpenBySerialNumber : ft::kOpenByDescription, &handle);
    switch (status) {
        case ft::kOk:
            adapter.open = OpenOutcome::Opened;
            driver.close(handle);
            return;
        case ft::kDeviceNotOpened:
            adapter.open = OpenOutcome::Busy;
            break;
        case ft::kDeviceNotFound:
            adapter.open = OpenOutcome::Gone;
            break;
        default:
            adapter.open = OpenOutcome::Failed;
            break;
    }
    adapter.openDetail = statusText(status);
}

}  // namespace

SurveyResult surveyThroughVendorLibrary(D2xxDriver& driver) {
    SurveyResult result;
    FtDword count = 0;
    const FtStatus status = driver.listDevices(&count, nullptr, ft::kListNumberOnly);
    if (status != ft::kOk) {
        result.failure =
            "the vendor library could not list the adapters (" + statusText(status) + ")";
        return result;
    }
    result.usbUsable = true;
    for (FtDword index = 0; index < count; ++index) {
        AdapterFacts adapter;
        adapter.description = listedText(driver, index, ft::kOpenByDescription);
        adapter.serial = listedText(driver, index, ft::kOpenBySerialNumber);
        if (adapter.description == kProgrammerDescription) {
            tryOpening(driver, adapter);
        }
        result.adapters.push_back(adapter);
    }
    return result;
}

}  // namespace quarn::diagnosis
