#pragma once

namespace eng {

// SIGTERM, SIGINT and SIGHUP, caught so that a game told to end gets one more turn of its loop to save
// (the loops ask Received() once a frame and then suspend and leave). Process-wide; a platform without
// POSIX signals never receives one.
class TerminationSignal {
public:
    static void Install();
    static bool Received();
};

}  // namespace eng
