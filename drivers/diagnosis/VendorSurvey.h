#pragma once
// The FTDI adapters as the vendor's D2XX library sees them, for a system
// where it is the only way to the adapters (Windows: no USB library, no
// device nodes). Each adapter's description and serial number are listed;
// one described as the programmer is opened and closed again to learn
// whether the program could open it.

#include "drivers/diagnosis/AdapterFacts.h"
#include "platform/D2xxDriver.h"

namespace quarn::diagnosis {

SurveyResult surveyThroughVendorLibrary(D2xxDriver& driver);

}  // namespace quarn::diagnosis
