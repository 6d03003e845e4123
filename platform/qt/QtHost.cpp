#include "platform/qt/QtHost.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTime>

#include "platform/qt/QtConversions.h"

namespace quarn::qt {

namespace {
// The locale's long time format without its time-zone part ("t" letters
// outside quoted text), which a time of day on a log line does not need.
QString timeFormatWithoutZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        }
        if (!quoted && c == QLatin1Char('t')) {
            continue;
        }
        result.append(c);
    }
    return result.trimmed();
}
}  // namespace

std::string QtHost::applicationDirectory() const {
    return toStdString(QCoreApplication::applicationDirPath());
}

std::string QtHost::installedDataDirectory() const {
    return installedDataDirectoryBeside(applicationDirectory());
}

std::string QtHost::userConfigDirectory() const {
    // $XDG_CONFIG_HOME (~/.config) on Linux; on Windows the roaming
    // application data (%APPDATA%), which follows the user from computer to
    // computer: the folder Qt names for this application there (no
    // organisation is set) is taken one level up. Empty when the system
    // names none.
#if defined(Q_OS_WIN)
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString base = appData.isEmpty() ? QString() : QFileInfo(appData).path();
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    if (base.isEmpty()) {
        return {};
    }
    return toStdString(base + QLatin1Char('/') + toQString(std::string(kUserConfigFolderName)));
}

AppVersion QtHost::version() const {
    return AppVersion{QUARN_VERSION_MAJOR, QUARN_VERSION_MINOR, QUARN_VERSION_PATCH};
}

std::string QtHost::timeOfDay() const {
    const QLocale locale = QLocale::system();
    const QString format = timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat));
    return toStdString(locale.toString(QTime::currentTime(), format));
}

std::string QtHost::decimalSeparator() const {
    return toStdString(QLocale::system().decimalPoint());
}

void QtHost::showCriticalMessage(const std::string& title, const std::string& text) {
    QMessageBox::critical(nullptr, toQString(title), toDisplayText(text));
}

bool QtHost::askYesNo(const std::string& title, const std::string& question) {
    return QMessageBox::question(nullptr, toQString(title), toDisplayText(question),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void QtHost::quitApplication() {
    quitRequested_ = true;
    // Queued: the handler that asked for it runs to its end first.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

}  // namespace quarn::qt
