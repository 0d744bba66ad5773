#pragma once
// Building the records that frames carry: a name and tag/value fields, every
// length a 4-byte little-endian number.
#include <cstddef>
#include <cstdint>
#include <string>

namespace PARI {
class CVariant;
}

namespace ADX {

class CMessage {
public:
    // Appends the value's 4 bytes, little-endian.
    static void appendUInt32(std::string& out, uint32_t value);
    // Writes at offset the number of bytes that follow the 4 bytes at offset.
    static void patchLength(std::string& out, std::size_t offset);
    // The text of a parameter value: "true"/"false", "%li " and "%e " (with
    // their blank), the string itself, "unsupported" for the other types; an
    // empty text for no value.
    static std::string variantToText(const PARI::CVariant* value);

    // Clears out, writes the name and a fields length to patch; answers its offset.
    static std::size_t beginRecord(std::string& out, const std::string& name);
    static void appendField(std::string& out, const std::string& tag, const std::string& value);
    // A field whose value is a list of fields: answers the offset of its value
    // length, patched when the inner fields are written.
    static std::size_t beginNestedField(std::string& out, const std::string& tag);
};

}  // namespace ADX
