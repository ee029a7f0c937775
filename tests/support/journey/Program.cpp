#include "support/journey/Program.h"

#include "support/host/Host.h"

#include <QFile>
#include <QFileInfo>

extern "C" const char* __lsan_default_suppressions();

namespace jorvex {

Program::Program(const QString& profile)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("JORVEX_PROFILE_DIR", profile);
    // What the libraries keep until the end, the software renderer's textures above all, is what the tests
    // themselves keep: the sanitizers' leak checker would end the program at its quit with a status of its
    // own. Leaks of the program's own code are still told.
    QFile suppressions(QFileInfo(profile).absolutePath() + "/leaks-of-the-libraries.txt");
    if (suppressions.open(QIODevice::WriteOnly | QIODevice::Truncate))
        suppressions.write(__lsan_default_suppressions());
    environment.insert("LSAN_OPTIONS", "suppressions=" + suppressions.fileName());
    setProcessEnvironment(environment);
    setProgram(hostDataFolder() + "/../jorvex");
    start();
}

Program::~Program()
{
    kill();
    waitForFinished();
}

QStringList Program::windows() const
{
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(processId())});
    search.waitForFinished();
    return QString(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace jorvex
