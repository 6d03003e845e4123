#include "sensorwin/SensorWindow.h"

#include <utility>

#include "sensor/IdentityCycle.h"
#include "sensorwin/ListContents.h"
#include "session/VisitRecords.h"

namespace quarn::sensorwin {

namespace {

constexpr int kOuterWidthMargin = 100;

}  // namespace

SensorWindow::SensorWindow(session::SensorSession& session, const quarn::HostServices& host,
                           std::function<void()> returnToStart)
    : quarn::Form("SensorWindow"),
      conversationTimer(&session.tickTimer()),
      peakHoldTimer(&session.peakHoldTimer()),
      session_(session),
      host_(host),
      returnToStart_(std::move(returnToStart)),
      presenter_(ParameterFrameControls{heightLabel, detectionAreaPicture, detectionArea},
                 session.parameterMemory(), session.texts()),
      signal_(SignalColumnControls{levelValue, peakValue, levelBar, alarmLed}) {
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        const sensor::Parameter parameter = row.parameter;
        quarn::ComboList& list = parameterList(parameter);
        list.setDropDownHandler([this, parameter] { session_.dropDown(parameter); });
        list.setClickHandler(
            [this, parameter, &list] { session_.select(parameter, list.listIndex()); });
    }
    exitMenu.setClickHandler([this] { onExit(); });
    for (const SensorToolRow& row : kSensorTools) {
        toolsMenu.addItem(&toolMenuItem(row.tool));
        toolMenuItem(row.tool).setClickHandler([this, tool = row.tool] {
            if (toolOpener_) {
                toolOpener_(tool);
            }
        });
    }
    layOutControls();
    // The window shows each event before any record is told of it.
    session_.addViewListener(*this);
    refusalsToken_ = session_.records().changeLog().observe([this] { showRefusals(); });
}

SensorWindow::~SensorWindow() {
    session_.records().changeLog().unobserve(refusalsToken_);
    session_.removeListener(*this);
}

std::array<quarn::MenuItem, kSensorTools.size()> SensorWindow::makeToolMenuItems() {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<quarn::MenuItem, kSensorTools.size()>{
            quarn::MenuItem(kSensorTools[I].menuItemName)...};
    }
    (std::make_index_sequence<kSensorTools.size()>{});
}

void SensorWindow::showSensorWindow() {
    show();
}

void SensorWindow::onLoad() {
    layOutControls();

    setOuterWidth(parametersFrame.geometry().left + parametersFrame.geometry().width +
                  kOuterWidthMargin);
    const texts::StringTableEntries& text = session_.texts();
    setCaption(texts::textOf(text, texts::StringId::SensorModelName));
    exitMenu.setCaption(texts::textOf(text, texts::StringId::ExitMenu));
    toolsMenu.setCaption(texts::textOf(text, texts::StringId::ToolsMenu));
    for (const SensorToolRow& row : kSensorTools) {
        toolMenuItem(row.tool).setCaption(texts::textOf(text, row.caption));
    }
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        parameterCaption(row.parameter).setCaption(texts::textOf(text, row.caption));
    }
    parametersFrame.setCaption(texts::textOf(text, texts::StringId::ParametersCaption));
    signalCaption.setCaption(texts::textOf(text, texts::StringId::SignalCaption));

    fillParameterLists(parameterControls_, text, host_.decimalSeparator());

    session_.open();
}

// Runs for every kind of close; it never cancels it.
void SensorWindow::onUnload() {
    session_.close();
    if (returnToStart_) {
        returnToStart_();
    }
}

void SensorWindow::onExit() {
    unload();
}

void SensorWindow::wantedChanged(sensor::Parameter parameter) {
    // Raises the list's Click, which hands the same value back: nothing more.
    parameterList(parameter).setListIndex(session_.parameterMemory()[parameter].wanted);
}

void SensorWindow::parametersShown(const sensor::ParameterReply& reply) {
    presenter_.showParameters(reply);
}

void SensorWindow::signalShown(const sensor::SignalSample& sample) {
    signal_.showSignal(sample, session_.signal());
}

void SensorWindow::peakShown(std::int32_t peak) {
    signal_.showPeak(peak);
}

void SensorWindow::signalLost() {
    signal_.showLost();
}

void SensorWindow::identityAnswered(const link::DeviceIdentity& identity) {
    statusBar.setPanelText(kIdentityPanel, sensor::identityStatusText(identity));
}

void SensorWindow::identityMissing() {
    statusBar.setPanelText(kIdentityPanel,
                           texts::textOf(session_.texts(), texts::StringId::NoDeviceConnected));
}

void SensorWindow::sensorGone() {
    // The window's unload closes the session and runs to completion here.
    unload();
}

void SensorWindow::showRefusals() {
    const session::ChangeLog& log = session_.records().changeLog();
    for (const sensor::ParameterRow& row : sensor::kParameterTable) {
        const std::optional<std::uint8_t>& refused = log.insistingValue(row.parameter);
        parameterList(row.parameter)
            .setToolTip(refused ? refusedValueToolTip(*refused, session_.texts()) : std::string());
    }
}

}  // namespace quarn::sensorwin
