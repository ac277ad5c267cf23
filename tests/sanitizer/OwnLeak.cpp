// Leaks one block of its own with the GL driver's leak suppressions built in: LeakSanitizer must still
// report it, so the suppressions hide the driver's leaks and nothing of ours.
#include <cstdlib>

int main() {
    void* volatile block = std::malloc(64);
    block = nullptr;
    return block == nullptr ? 0 : 1;
}
