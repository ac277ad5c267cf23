#pragma once

#include <string>

namespace eng {

// Floats as the shortest decimal text that reads back as the same float ("0.1", not "0.100000001").
// The standard library's floating-point to_chars is used where there is one; elsewhere (the libc++ of
// Debian's Emscripten) printf is asked for more digits until the text round-trips.
class FloatText {
public:
    // "nan", "inf" and "-inf" for the values that have no digits.
    static std::string Shortest(float f);
    // The printf path on its own, whatever the library has.
    static std::string ShortestByPrintf(float f);
    // The double written by Shortest: 0.1f widens to 0.1, not to 0.10000000149011612. Non-finite values
    // widen as they are.
    static double Widen(float f);
};

}  // namespace eng
