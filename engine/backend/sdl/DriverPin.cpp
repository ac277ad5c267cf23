/*
 * In address-sanitizer builds on Linux, pins every named shared library loaded at the time of the
 * call; elsewhere it does nothing. Libraries loaded later are not covered.
 */
#include "engine/backend/sdl/DriverPin.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace eng::DriverPin {

void KeepLoaded() {
#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name and needs no pin.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            // Zero lets the walk go on to the next library.
            return 0;
        },
        &loaded);
    // RTLD_NOLOAD loads nothing new; RTLD_NODELETE marks what is there as never unloaded.
    for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace eng::DriverPin
