#pragma once

#include <array>

// The player's four props as one stock: what a reward pays goes in here, by amounts in prop order.
class PropStock {
public:
    using Amounts = std::array<int, 4>;

    // Adds each amount to its prop (Prop1_Count .. Prop4_Count).
    static void Add(const Amounts& amounts);
    static Amounts Held();
};
