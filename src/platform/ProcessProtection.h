#pragma once
// Keeps the process's memory to itself: it holds PINs and the mail account's password, so no
// core dump is written and no other process of the same user may attach to it or read it.

namespace platform {

// Marks the process as not dumpable. Called first thing in main. False when the system
// refused (the program runs on; nothing it keeps depends on it).
bool protectProcessMemory();

} // namespace platform
