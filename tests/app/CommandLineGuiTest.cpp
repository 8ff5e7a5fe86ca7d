// halvane's own options are answered before Qt starts, so they work on a
// machine without a display, as help2man runs them at build time.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace halvane {
namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs the built program with no display of any kind; `outFile` takes its
// standard output instead of a pipe.
Outcome RunWithoutDisplay(const QString& program, const QStringList& args,
                          const QString& outFile = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!outFile.isEmpty())
        process.setStandardOutputFile(outFile);
    process.start(program, args);
    Outcome run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "did not end: " << program.toStdString();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QString kHalvane = QStringLiteral(HALVANE_PROGRAM);
const QString kVersionLine = QStringLiteral("halvane " HALVANE_VERSION "\n");

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplayWhereverTheyStand)
{
    struct Case {
        const char* name;
        QStringList args;
        bool help;
    };
    // clang-format off
    const Case cases[] = {
        {"--help",                    {"--help"},                             true},
        {"-h",                        {"-h"},                                 true},
        {"--version",                 {"--version"},                          false},
        {"-v",                        {"-v"},                                 false},
        {"after Qt's options",        {"-style", "fusion", "-reverse", "-v"}, false},
        {"the first of the two wins", {"--version", "--help"},                false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunWithoutDisplay(kHalvane, c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        if (c.help) {
            EXPECT_TRUE(run.out.startsWith("Usage: halvane ")) << run.out.toStdString();
            for (const char* mentioned : {"-platform", "-style", "--version", "halvane-calc"})
                EXPECT_TRUE(run.out.contains(QString::fromLatin1(mentioned))) << mentioned;
        } else {
            EXPECT_EQ(run.out, kVersionLine);
        }
    }
}

TEST(CommandLine, HalvaneCalcReportsTheSameVersion)
{
    const Outcome run = RunWithoutDisplay(QStringLiteral(HALVANE_CALC), {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "halvane-calc " HALVANE_VERSION "\n");
}

// A version that could not be written is not reported as given.
TEST(CommandLine, AnOutputThatCannotBeWrittenIsAFailure)
{
    const Outcome run = RunWithoutDisplay(kHalvane, {"--version"}, QStringLiteral("/dev/full"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("halvane: ")) << run.err.toStdString();
}

// Without --help or --version and without a display it says so and fails,
// rather than wait for a window nobody can see.
TEST(CommandLine, WithoutADisplayTheWindowIsRefusedPlainly)
{
    const Outcome run = RunWithoutDisplay(kHalvane, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.startsWith("halvane: no graphical display")) << run.err.toStdString();
}

}  // namespace
}  // namespace halvane
