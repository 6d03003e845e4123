#pragma once
// The sensor window: a view of the sensor session. Its controls are public
// models named as the window's controls are named; the Qt view mirrors them
// and forwards the technician's actions (menu click, close box through
// unload(), list DropDown and item choice through the list models). The
// lists show the session's wanted values and hand the technician's drop-down
// and choice to the session; the signal column, the detection area, the
// height and the identity panel show what the session tells. Opening the
// window opens the session, closing it closes the session. The form object
// lives for the whole application: every opening rebuilds its contents in
// onLoad.
//
// Geometry is in twips. Controls marked "in parametersFrame" are positioned
// relative to that frame, detectionArea in detectionAreaPicture's user units;
// all others relative to the window's client area.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/HostServices.h"
#include "platform/controls/Captioned.h"
#include "platform/controls/ComboList.h"
#include "platform/controls/Form.h"
#include "platform/controls/Indicators.h"
#include "platform/controls/Label.h"
#include "platform/controls/MenuItem.h"
#include "platform/controls/PictureBox.h"
#include "sensor/ParameterTable.h"
#include "sensorwin/ParameterControls.h"
#include "sensorwin/ParameterPresenter.h"
#include "sensorwin/SensorTools.h"
#include "sensorwin/SensorWindowOpener.h"
#include "sensorwin/SeparatorLine.h"
#include "sensorwin/SignalDisplay.h"
#include "session/SensorSession.h"
#include "session/SessionListener.h"

namespace quarn::sensorwin {

// Key of the status-bar panel that shows the identity.
inline constexpr char kIdentityPanel[] = "identity";
inline constexpr int kDesignClientWidth = 7800;
inline constexpr int kDesignClientHeight = 4665;

class SensorWindow final : public quarn::Form,
                           public sensorwin::SensorWindowOpener,
                           private session::SessionListener {
  public:
    // The session and the host must outlive the window.
    SensorWindow(session::SensorSession& session, const quarn::HostServices& host,
                 std::function<void()> returnToStart);
    ~SensorWindow() override;
    SensorWindow(const SensorWindow&) = delete;
    SensorWindow& operator=(const SensorWindow&) = delete;

    // --- Controls -------------------------------------------------------
    quarn::MenuItem exitMenu{"exitMenu"};
    // After Exit: the tool windows (sensorwin/SensorTools.h).
    quarn::MenuItem toolsMenu{"toolsMenu"};
    quarn::MenuItem& toolMenuItem(SensorTool tool) { return toolMenuItems_[indexOf(tool)]; }
    SeparatorLine menuShadowLine{0, 0, 9855, 0, SystemShade::Shadow3D};
    SeparatorLine menuHighlightLine{0, 15, 9810, 15, SystemShade::Highlight3D};

    // Signal column.
    quarn::Label signalCaption{"signalCaption"};
    quarn::Led alarmLed{"alarmLed"};
    quarn::Slider levelBar{"levelBar"};
    quarn::Label levelValue{"levelValue"};
    quarn::Label peakValue{"peakValue"};

    // Parameter frame and what it contains (in parametersFrame).
    quarn::Frame parametersFrame{"parametersFrame"};
    quarn::Label heightLabel{"heightLabel"};
    quarn::PictureBox detectionAreaPicture{"detectionAreaPicture"};
    quarn::OvalShape detectionArea{"detectionArea"};  // on detectionAreaPicture
    // Each parameter's caption and list (in parametersFrame), named after
    // its row of the parameter table.
    quarn::ComboList& parameterList(sensor::Parameter parameter) {
        return parameterControls_[sensor::indexOf(parameter)].list;
    }
    const quarn::ComboList& parameterList(sensor::Parameter parameter) const {
        return parameterControls_[sensor::indexOf(parameter)].list;
    }
    quarn::Label& parameterCaption(sensor::Parameter parameter) {
        return parameterControls_[sensor::indexOf(parameter)].caption;
    }

    // Bottom edge, full width; one panel keyed "identity".
    quarn::StatusBar statusBar{"statusBar"};

    // The session's timers: the conversation's tick and the peak hold.
    quarn::Timer* const conversationTimer;
    quarn::Timer* const peakHoldTimer;

    // Controls inside parametersFrame, in keyboard focus order after the
    // picture (the lists run from sensitivity to height).
    std::vector<quarn::Control*> parametersFrameControls();

    // --- Events -----------------------------------------------------------
    void onExit();

    // The held peak the signal column shows.
    std::int32_t heldPeak() const { return session_.signal().heldPeak(); }

    // Shows the window modeless; its load runs at once.
    void showSensorWindow() override;

    // What a click on a Tools menu item opens (may be empty).
    void setToolOpener(std::function<void(SensorTool)> opener) { toolOpener_ = std::move(opener); }
    // The session the window shows, and the parts of it that its users
    // reach through the window.
    session::SensorSession& session() { return session_; }
    void addListener(session::SessionListener& listener) { session_.addListener(listener); }
    void removeListener(session::SessionListener& listener) { session_.removeListener(listener); }
    link::SensorReplyDecoder& replyDecoder() { return session_.replyDecoder(); }
    sensor::ParameterMemory& parameterMemory() { return session_.parameterMemory(); }
    sensor::ConversationState& conversation() { return session_.conversation(); }
    void conversationTick() { session_.conversationTick(); }

  protected:
    void onLoad() override;
    void onUnload() override;

  private:
    void layOutControls();
    static std::array<quarn::MenuItem, kSensorTools.size()> makeToolMenuItems();
    // The tooltips of lists that could not take the sensor's value.
    void showRefusals();

    // --- SessionListener -------------------------------------------------
    void wantedChanged(sensor::Parameter parameter) override;
    void parametersShown(const sensor::ParameterReply& reply) override;
    void signalShown(const sensor::SignalSample& sample) override;
    void peakShown(std::int32_t peak) override;
    void signalLost() override;
    void identityAnswered(const link::DeviceIdentity& identity) override;
    void identityMissing() override;
    void sensorGone() override;

    session::SensorSession& session_;
    const quarn::HostServices& host_;
    std::function<void()> returnToStart_;

    std::array<quarn::MenuItem, kSensorTools.size()> toolMenuItems_ = makeToolMenuItems();
    std::function<void(SensorTool)> toolOpener_;
    AllParameterControls parameterControls_ = makeParameterControls();
    ParameterPresenter presenter_;
    SignalDisplay signal_;
    int refusalsToken_ = 0;
};

}  // namespace quarn::sensorwin
