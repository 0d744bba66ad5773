/*
 * Holds a type name and a value text, both filled through the serializer, and converts the text to
 * a number only when an accessor asks. Each accessor checks the type first, then parses as far as
 * the text allows and reports through whole whether anything was left over.
 */
#include "pfe/cattribute.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "fatal/assertionfailed.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace PFE {

namespace {

bool onlyBlanksFrom(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    return *p == '\0';
}

}  // namespace

void CAttribute::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> type("Type", &type_, true);
    context.addSimpleAttribute(type);
    SERI::CSimpleAttribute<std::string> value("Value", &value_, true);
    context.addSimpleAttribute(value);
}

// "1.5 x" gives 1.5 with whole false; blanks alone give 0 with whole false, because strtod then
// leaves end at the start of the text.
double CAttribute::getFloat(bool* whole) const {
    TQX_CHECK(type_ == "Float");
    const char* text = value_.c_str();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (whole != nullptr) *whole = end != text && onlyBlanksFrom(end);
    return end == text ? 0.0 : value;
}

// Parsed by hand so that a sign ends the number: "-5" gives 0 with whole false, whereas strtoul
// would accept and wrap it.
uint32_t CAttribute::getUnsigned(bool* whole) const {
    TQX_CHECK(type_ == "UnsignedInteger");
    const char* p = value_.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    uint64_t value = 0;
    const char* digits = p;
    bool fits = true;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        // Clamping at each digit keeps the 64-bit value from overflowing however long the text is;
        // "4294967296" gives 4294967295 with whole false.
        if (value > std::numeric_limits<uint32_t>::max()) {
            fits = false;
            value = std::numeric_limits<uint32_t>::max();
        }
    }
    if (whole != nullptr) *whole = p != digits && fits && onlyBlanksFrom(p);
    return static_cast<uint32_t>(value);
}

const std::string& CAttribute::getString() const {
    TQX_CHECK(type_ == "String" || type_ == "Text" || type_ == "Reference");
    return value_;
}

}  // namespace PFE
