#pragma once

namespace engine {

// What every app does first thing in main(), before it writes any file.
class ProcessSetup {
public:
    // Ignores SIGXFSZ. A save that reaches the file-size limit (ulimit -f) would otherwise kill the process
    // mid-write; ignored, the write fails with EFBIG and the save's own error path runs: the old file stays,
    // the change stays in memory, the log says so.
    static void AtStart();
};

} // namespace engine
