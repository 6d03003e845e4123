#pragma once
// Shows a parameter reply that the session has taken in the parameter
// frame: redraws the detection area for the sensitivity and refreshes the
// height text. The lists themselves follow the session's wanted values.

#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "sensor/ParameterMemory.h"
#include "sensor/SensorReplies.h"
#include "texts/StringTable.h"

namespace quarn::sensorwin {

// The parameter frame's controls that a reply changes.
struct ParameterFrameControls {
    quarn::Label& heightLabel;
    quarn::PictureBox& detectionAreaPicture;
    quarn::OvalShape& detectionArea;
};

class ParameterPresenter {
  public:
    // strings: the texts in the chosen language, read at every refresh.
    ParameterPresenter(ParameterFrameControls controls, const sensor::ParameterMemory& memory,
                       const texts::StringTableEntries& strings)
        : controls_(controls), memory_(memory), strings_(strings) {}

    // The area follows a reply that carried the sensitivity; the height
    // text follows a whole reply only.
    void showParameters(const sensor::ParameterReply& reply);
    // Height label = the height caption + the height's value in metres.
    void showHeight();

  private:
    ParameterFrameControls controls_;
    const sensor::ParameterMemory& memory_;
    const texts::StringTableEntries& strings_;
};

}  // namespace quarn::sensorwin
