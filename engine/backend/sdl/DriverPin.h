#pragma once

namespace eng::DriverPin {

// In a build with AddressSanitizer: keeps every library loaded so far (the GL driver SDL just brought
// in among them) in memory until the process ends. The driver leaks a little per context and is unloaded
// before the leak check runs; pinned, its frames carry its library's name, which the leak suppressions
// of the GL driver can match, so a leak of our own still stands out. Elsewhere it does nothing.
void KeepLoaded();

}  // namespace eng::DriverPin
