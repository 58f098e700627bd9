#pragma once
// A speech process that only records what it was asked to start; the test decides when the
// "program" ends.

#include "SpeechProcess.h"

#include <QList>

class RecordingSpeechProcess final : public SpeechProcess {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };

    void start(const QString& program, const QStringList& arguments) override {
        starts.append({program, arguments});
    }
    // The running program ends.
    void finish() { emit ended(); }

    QList<Start> starts;
};
