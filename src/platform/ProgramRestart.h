#pragma once
// Starting the program again (after the reset to the empty data set): the same executable,
// detached from this one, with the data directory as its working directory. Tests put a
// recording subclass in its place, so that no program is started.

#include <QString>

class ProgramRestart {
public:
    virtual ~ProgramRestart() = default;
    // True when the new instance was started.
    virtual bool start(const QString& workingDirectory);
};
