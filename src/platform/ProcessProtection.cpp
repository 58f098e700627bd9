#include "ProcessProtection.h"

#include <sys/prctl.h>

namespace platform {

bool protectProcessMemory() {
    // Not dumpable: no core file, and /proc/<pid>/mem and ptrace are closed to the user's other
    // processes. Programs the process starts (the speech program, the browser) begin dumpable
    // again at their exec, as usual.
    return ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}

} // namespace platform
