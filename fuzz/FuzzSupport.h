#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every target shares: quiet logs (a line per input would be most of the time spent) and the
// shipped assets for the parts of a check that need the other files.
namespace FuzzSupport {

void Quiet();
std::string_view Text(const uint8_t* data, size_t size);
std::string ShippedAsset(const char* name);

}  // namespace FuzzSupport
