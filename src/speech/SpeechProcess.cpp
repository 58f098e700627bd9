#include "SpeechProcess.h"

#include <QProcess>

namespace {
constexpr int kFinishOnExitMs = 3000;
}

SystemSpeechProcess::~SystemSpeechProcess() {
    // Child QProcess objects would kill their program at once; give the last sentence
    // (the farewell at exit) time to end. Nobody is told any more: the listeners may be
    // going away themselves.
    const auto processes = findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
    for (QProcess* process : processes) {
        process->disconnect(this);
        if (process->state() == QProcess::NotRunning)
            continue;
        if (!process->waitForFinished(kFinishOnExitMs)) {
            process->kill();
            process->waitForFinished(kFinishOnExitMs);
        }
    }
}

void SystemSpeechProcess::start(const QString& program, const QStringList& arguments) {
    auto* process = new QProcess(this);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process, &QProcess::finished, this, [this, process] {
        process->deleteLater();
        emit ended();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Every other error is followed by finished().
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        emit ended();
    });
    process->start(program, arguments, QIODevice::ReadOnly);
}
