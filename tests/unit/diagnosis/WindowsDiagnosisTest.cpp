// The diagnosis where the vendor's library is the only way to the adapters
// (Windows): the survey through its calls, and a report whose every fix is
// one a Windows technician can carry out.

#include <gtest/gtest.h>

#include <string>

#include "drivers/diagnosis/Diagnosis.h"
#include "drivers/diagnosis/VendorSurvey.h"
#include "platform/VirtualClock.h"
#include "sim/SimulatedBus.h"
#include "unit/diagnosis/MachineFacts.h"

namespace quarn::diagnosis {
namespace {

using namespace quarn::diagnosis::testing;

TEST(VendorSurvey, ListsEveryAdapterAndOpensOnlyTheProgrammer) {
    VirtualClock clock;
    sim::SimulatedBus bus(clock);
    bus.plugAdapter("FT232R USB UART");
    bus.plugAdapter(kProgrammerDescription);

    const SurveyResult free = surveyThroughVendorLibrary(bus);
    ASSERT_TRUE(free.usbUsable);
    ASSERT_EQ(free.adapters.size(), 2U);
    EXPECT_EQ(free.adapters[0].description, "FT232R USB UART");
    EXPECT_EQ(free.adapters[0].open, OpenOutcome::NotTried);
    EXPECT_EQ(free.adapters[1].description, kProgrammerDescription);
    EXPECT_FALSE(free.adapters[1].serial.empty());
    EXPECT_EQ(free.adapters[1].open, OpenOutcome::Opened);
    EXPECT_EQ(bus.openHandleCount(), 0U) << "the survey closes what it opened";

    // Another program holds the programmer.
    FtHandle held = nullptr;
    std::string description = kProgrammerDescription;
    ASSERT_EQ(bus.openEx(description.data(), ft::kOpenByDescription, &held), ft::kOk);
    const SurveyResult busy = surveyThroughVendorLibrary(bus);
    ASSERT_EQ(busy.adapters.size(), 2U);
    EXPECT_EQ(busy.adapters[1].open, OpenOutcome::Busy);
    EXPECT_EQ(busy.adapters[1].openDetail, "FT_DEVICE_NOT_OPENED");
    bus.close(held);
}

DiagnosisFacts windowsMachine(bool libraryLoads, std::vector<AdapterFacts> adapters) {
    BackendFacts vendor = backend(kVendorBackendName, "FTD2XX.DLL", libraryLoads);
    if (libraryLoads) {
        vendor.foundAt = "C:\\Windows\\System32\\FTD2XX.DLL";
    }
    DiagnosisFacts facts =
        machine({vendor, backend(kLibFtdiBackendName, "libftdi1", false)}, std::move(adapters));
    facts.host = HostSystem::Windows;
    if (!libraryLoads) {
        facts.survey.usbUsable = false;
        facts.survey.failure = "cannot load FTD2XX.DLL (error 126)";
    }
    return facts;
}

AdapterFacts listedByVendor(AdapterFacts facts) {
    facts.bus = 0;
    facts.port.clear();
    facts.nodePath.clear();
    facts.kernelDriver = KernelDriver::Unknown;
    facts.nodeAccess = NodeAccess::Unknown;
    return facts;
}

TEST(WindowsDiagnosis, NamesTheLibraryFileAndGivesOnlyWindowsFixes) {
    const AdapterFacts opened = listedByVendor(adapter("QuarnProg", OpenOutcome::Opened));
    const AdapterFacts busy =
        listedByVendor(adapter("QuarnProg", OpenOutcome::Busy, "FT_DEVICE_NOT_OPENED"));
    struct Case {
        const char* name;
        DiagnosisFacts facts;
        int exitStatus;
        const char* expectedFix;  // a part of the first fix; empty: no problem
    };
    const Case cases[] = {
        {"reachable", windowsMachine(true, {opened}), kExitDone, ""},
        {"no library", windowsMachine(false, {}), kExitNoProgrammer, "driver package"},
        {"held by another program", windowsMachine(true, {busy}), kExitNoProgrammer,
         "Close the other program"},
        {"no adapter", windowsMachine(true, {}), kExitNoProgrammer, "Device Manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Diagnosis result = diagnose(c.facts);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        for (const char* linuxOnly :
             {"udev", "sudo", "rmmod", "lsusb", "Device node", "apt install"}) {
            EXPECT_EQ(result.report.find(linuxOnly), std::string::npos) << linuxOnly << " in\n"
                                                                        << result.report;
        }
        if (std::string(c.expectedFix).empty()) {
            EXPECT_TRUE(result.findings.empty());
        } else {
            ASSERT_FALSE(result.findings.empty());
            EXPECT_NE(result.findings.front().fix.find(c.expectedFix), std::string::npos)
                << result.findings.front().fix;
        }
    }
    EXPECT_NE(diagnose(windowsMachine(true, {opened}))
                  .report.find("found at C:\\Windows\\System32\\FTD2XX.DLL"),
              std::string::npos);
}

}  // namespace
}  // namespace quarn::diagnosis
