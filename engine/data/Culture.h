#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The cultures whose date texts the game writes. The process-wide current culture is the device's
// setting; zh-CN until something says otherwise.
enum class Culture { ZhCN, EnUS };

Culture CurrentCulture();
void SetCurrentCulture(Culture culture);

// "zh-CN" / "en-US" (case-insensitive, '_' accepted for '-').
std::optional<Culture> CultureFromName(std::string_view name);
std::string_view CultureName(Culture culture);

}  // namespace eng
