#pragma once
// Number text of the text encodings: printf-style output with the three-digit
// exponents of the formats, and bounded scanf-style parsing over [begin, end).
#include <cstdint>
#include <string>

namespace SERI {

// "%e" with at least three exponent digits: 2.500000e+000.
std::string formatExponent(double value);

// Each skips leading whitespace, converts one number and returns the number of
// characters consumed (whitespace included), 0 when no number stands there. An integer text
// that goes on as a real number of another value ("1e30", "2.5") is no integer.
int32_t scanSigned(const char* begin, const char* end, int64_t& value);     // "%li", clamped to 32 bits
int32_t scanUnsigned(const char* begin, const char* end, uint32_t& value);  // "%lu" / "%hu" (32-bit wrap)
int32_t scanHex(const char* begin, const char* end, uint32_t& value);       // "%x", "0x" accepted
int32_t scanDouble(const char* begin, const char* end, double& value);      // "%le"

}  // namespace SERI
