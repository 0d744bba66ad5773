/*
 * Formats and parses numbers independently of the text around them. Each scan function has stage
 * copy a candidate into a terminated buffer, because the C conversions need a terminator and the
 * input range may have none. It then converts the copy and adds the skipped whitespace to the
 * characters used. On a result of 0 the caller's value is untouched.
 */
#include "seri/textnumber.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace SERI {

namespace {
// Longer candidates are cut here, so one scan consumes at most 80 characters after the whitespace.
constexpr int kMaxNumberText = 80;

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Copies the number candidate after the whitespace into buf; returns the whitespace count.
int32_t stage(const char* begin, const char* end, char (&buf)[kMaxNumberText + 1]) {
    const char* p = begin;
    while (p < end && isSpace(*p)) ++p;
    int n = 0;
    while (p + n < end && n < kMaxNumberText) {
        const char c = p[n];
        // Letters pass so that exponents and hex digits reach the conversion, which decides where
        // the number really ends.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) break;
        buf[n] = c;
        ++n;
    }
    buf[n] = '\0';
    return static_cast<int32_t>(p - begin);
}

// Whether the integer text read up to stop goes on as a real number of another value ("1e30",
// "2.5"): such a text is no integer. A real of the same value ("3.0") reads as the integer.
bool isOtherReal(const char* buf, const char* stop, long double integer) {
    if (*stop != '.' && *stop != 'e' && *stop != 'E') return false;
    char* end = nullptr;
    const long double real = std::strtold(buf, &end);
    // For "2.5" the integer stops at 2 and the real is 2.5, so the text is refused. For "3.0" both
    // are 3 and the caller counts just the "3". In "12em" no exponent follows, end equals stop,
    // and 12 stands.
    return end > stop && real != integer;
}
}  // namespace

std::string formatExponent(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%e", value);
    char* e = std::strchr(text, 'e');
    if (e == nullptr || (e[1] != '+' && e[1] != '-')) return text;  // inf, nan
    const char* digits = e + 2;
    const size_t count = std::strlen(digits);
    if (count >= 3) return text;
    std::string result(text, static_cast<size_t>(digits - text));
    // The C library may print two exponent digits: "2.500000e+00" has a count of 2, so one zero
    // goes in before them.
    result.append(3 - count, '0');
    result += digits;
    return result;
}

int32_t scanSigned(const char* begin, const char* end, int64_t& value) {
    char buf[kMaxNumberText + 1];
    const int32_t skipped = stage(begin, end, buf);
    char* stop = nullptr;
    errno = 0;
    long long v = std::strtoll(buf, &stop, 10);
    if (stop == buf || isOtherReal(buf, stop, static_cast<long double>(v))) return 0;
    // Text beyond 64 bits has already been saturated by strtoll, so it ends at the same 32-bit
    // limits.
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    value = v;
    return skipped + static_cast<int32_t>(stop - buf);
}

int32_t scanUnsigned(const char* begin, const char* end, uint32_t& value) {
    char buf[kMaxNumberText + 1];
    const int32_t skipped = stage(begin, end, buf);
    const char* digits = buf;
    bool negative = false;
    if (*digits == '+' || *digits == '-') {
        negative = *digits == '-';
        ++digits;
    }
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return 0;
    char* stop = nullptr;
    errno = 0;
    unsigned long long magnitude = std::strtoull(digits, &stop, 10);
    if (isOtherReal(digits, stop, static_cast<long double>(magnitude))) return 0;
    uint32_t v;
    // Magnitudes above 32 bits saturate whatever the sign, while smaller negative ones wrap: "-1"
    // gives 4294967295.
    if (errno == ERANGE || magnitude > UINT32_MAX)
        v = UINT32_MAX;
    else
        v = negative ? static_cast<uint32_t>(0u - static_cast<uint32_t>(magnitude)) : static_cast<uint32_t>(magnitude);
    value = v;
    return skipped + static_cast<int32_t>(stop - buf);
}

int32_t scanHex(const char* begin, const char* end, uint32_t& value) {
    char buf[kMaxNumberText + 1];
    const int32_t skipped = stage(begin, end, buf);
    const char* digits = buf;
    // strtoull would accept a sign and negate the value, so signed text is refused first.
    if (*digits == '+' || *digits == '-') return 0;
    char* stop = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(digits, &stop, 16);
    if (stop == digits) return 0;
    value = (errno == ERANGE || v > UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(v);
    return skipped + static_cast<int32_t>(stop - buf);
}

int32_t scanDouble(const char* begin, const char* end, double& value) {
    char buf[kMaxNumberText + 1];
    const int32_t skipped = stage(begin, end, buf);
    // Decimal forms only: no hexadecimal floating point.
    const char* body = buf + ((buf[0] == '+' || buf[0] == '-') ? 1 : 0);
    // strtod would read "0x1F" as 31. Only the zero and its sign are converted, so the result is 0
    // with one character used, and "x1F" is left for the caller.
    if (body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        char* stop = nullptr;
        const std::string zero(buf, static_cast<size_t>(body - buf + 1));
        value = std::strtod(zero.c_str(), &stop);
        return skipped + static_cast<int32_t>(zero.size());
    }
    char* stop = nullptr;
    const double v = std::strtod(buf, &stop);
    if (stop == buf) return 0;
    value = v;
    return skipped + static_cast<int32_t>(stop - buf);
}

}  // namespace SERI
