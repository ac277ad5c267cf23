#include "engine/core/TerminationSignal.h"

#include <csignal>
#include <initializer_list>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <signal.h>
#define MELDHEAP_POSIX_SIGNALS 1
#endif

namespace eng {

namespace {
volatile std::sig_atomic_t gReceived = 0;

#ifdef MELDHEAP_POSIX_SIGNALS
extern "C" void OnTermination(int) {
    gReceived = 1;
}
#endif
}  // namespace

void TerminationSignal::Install() {
#ifdef MELDHEAP_POSIX_SIGNALS
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a loop blocked reading its input (the driver) wakes up and can leave.
    action.sa_flags = 0;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
#endif
}

bool TerminationSignal::Received() {
    return gReceived != 0;
}

}  // namespace eng
