#pragma once

#include <array>

// The player's four props as one stock: what a reward pays goes in here, by amounts in prop order.
class PropStock {
public:
    using Amounts = std::array<int, 4>;

    // Adds each amount to its prop (Prop1_Count .. Prop4_Count), held to the range of int, in one write
    // (joining the write of the event around it).
    static void Add(const Amounts& amounts);
    static Amounts Held();
};
