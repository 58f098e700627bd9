#pragma once
// Starting the external speech program: an interface, so tests can record instead of speak,
// and the real implementation on top of QProcess.

#include <QObject>
#include <QString>
#include <QStringList>

// Runs one speech program at a time without waiting for it.
class SpeechProcess : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the program and returns at once. ended() follows once the program has finished,
    // or when it could not be started at all (the caller is told nothing more: a failed
    // start is as good as a finished run).
    virtual void start(const QString& program, const QStringList& arguments) = 0;

signals:
    void ended();
};

// The real thing: each run is a QProcess of its own. Standard output is discarded and
// standard error goes to the program's own, so a broken speech set-up shows on the console
// without bothering the user.
class SystemSpeechProcess final : public SpeechProcess {
    Q_OBJECT
public:
    using SpeechProcess::SpeechProcess;
    // Lets a sentence still being spoken finish (up to a few seconds) before ending it.
    ~SystemSpeechProcess() override;

    void start(const QString& program, const QStringList& arguments) override;
};
