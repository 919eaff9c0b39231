// The chart windows' library is loaded by the program only when one of them
// is first opened: the program must hold everything the library takes from
// it, or the first chart would fail long after the start.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

TEST(ChartLibrary, EverySymbolItTakesFromTheProgramIsThere)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every symbol bound as the library is loaded, not when first called.
    env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAIRLARK_CHART_LIBRARY_FILE));
    // A sanitizer build wants its runtime ahead of anything preloaded.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS"))
                                                   + QStringLiteral(":verify_asan_link_order=0"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(FAIRLARK_PROGRAM), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()), QStringLiteral("Fairlark " FAIRLARK_VERSION "\n"));
}
