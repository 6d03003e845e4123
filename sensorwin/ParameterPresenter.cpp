#include "sensorwin/ParameterPresenter.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "sensorwin/AreaDrawing.h"

namespace quarn::sensorwin {

namespace {

// ":  2.30 m": always with a decimal point, whatever the locale.
std::string heightSuffix(std::int16_t centimetres) {
    char text[32];
    std::snprintf(text, sizeof text, ":  %d.%02d m", centimetres / 100, centimetres % 100);
    return text;
}

}  // namespace

void ParameterPresenter::showParameters(const sensor::ParameterReply& reply) {
    if (reply[sensor::Parameter::Sensitivity]) {
        // The oval grows with the sensitivity value, 1 to 9.
        const std::int16_t index = memory_[sensor::Parameter::Sensitivity].wanted;
        drawArea(controls_.detectionAreaPicture, controls_.detectionArea,
                 static_cast<std::int16_t>(index + 1));
    }
    if (reply.whole()) {
        showHeight();
    }
}

void ParameterPresenter::showHeight() {
    const sensor::Parameter height = sensor::Parameter::InstallationHeight;
    std::string text = texts::textOf(strings_, sensor::rowOf(height).caption);
    const std::int16_t index = memory_[height].wanted;
    if (index >= 0 && index < static_cast<std::int16_t>(sensor::kInstallationHeightsCm.size())) {
        text += heightSuffix(sensor::kInstallationHeightsCm[static_cast<std::size_t>(index)]);
    }
    controls_.heightLabel.setCaption(text);
}

}  // namespace quarn::sensorwin
