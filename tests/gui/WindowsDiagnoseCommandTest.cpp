// quarnsoft.exe --diagnose on Windows as a technician runs it from a command
// prompt: with the simulator's stand-in FTD2XX.DLL on the library search
// path (a programmer with a sensor behind it) and without any. The report
// says where the library was found and gives only Windows fixes.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "platform/ExitStatus.h"

using quarn::kExitDone;
using quarn::kExitNoProgrammer;

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
};

Outcome diagnose(bool vendorLibrary) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (vendorLibrary) {
        environment.insert(QStringLiteral("PATH"),
                           QDir::toNativeSeparators(QStringLiteral(QUARN_DROPIN_DIR)) +
                               QStringLiteral(";") + environment.value(QStringLiteral("PATH")));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUARNSOFT_EXECUTABLE), {QStringLiteral("--diagnose")});
    EXPECT_TRUE(process.waitForFinished(60000));
    // Standard output is in text mode on Windows: its lines end in CR LF.
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, out};
}

void expectInOrder(const QString& report, std::initializer_list<const char*> lines) {
    qsizetype from = 0;
    for (const char* line : lines) {
        // Case aside: a path may come back spelt as asked or as on disk.
        const qsizetype at = report.indexOf(QString::fromUtf8(line), from, Qt::CaseInsensitive);
        EXPECT_GE(at, 0) << "missing, or out of order: " << line << "\n" << report.toStdString();
        from = at < 0 ? from : at;
    }
    for (const char* linuxOnly : {"udev", "sudo", "lsusb", "rmmod", "Device node"}) {
        EXPECT_FALSE(report.contains(QString::fromLatin1(linuxOnly))) << linuxOnly << " in\n"
                                                                      << report.toStdString();
    }
}

TEST(WindowsDiagnoseCommand, FindsTheStandInLibraryAndOpensTheProgrammer) {
    const Outcome outcome = diagnose(true);
    EXPECT_EQ(outcome.exitCode, kExitDone) << outcome.out.toStdString();
    expectInOrder(outcome.out, {"d2xx (FTD2XX.DLL), found at ", "FTD2XX.dll: usable",
                                "FTDI adapters: 1", "Adapter 1: QuarnProg", "Open:          opened",
                                "Problems\n  none", "Result: the programmer can be opened."});
}

TEST(WindowsDiagnoseCommand, WithoutTheLibraryNamesTheDriverPackage) {
    const Outcome outcome = diagnose(false);
    EXPECT_EQ(outcome.exitCode, kExitNoProgrammer) << outcome.out.toStdString();
    expectInOrder(outcome.out, {"d2xx (FTD2XX.DLL): not usable", "FTDI adapters\n  not surveyed",
                                "Fix: Install the adapter vendor's D2XX driver package",
                                "Result: the programmer cannot be opened."});
}

}  // namespace
