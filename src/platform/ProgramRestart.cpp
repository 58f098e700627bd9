/*
 * Starts a detached copy of the running executable with no arguments.
 */
#include "ProgramRestart.h"

#include <QCoreApplication>
#include <QProcess>

bool ProgramRestart::start(const QString& workingDirectory) {
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, workingDirectory);
}
