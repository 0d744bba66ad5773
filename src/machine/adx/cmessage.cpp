#include "adx/cmessage.h"

#include <cstdio>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"

namespace ADX {

void CMessage::appendUInt32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void CMessage::patchLength(std::string& out, std::size_t offset) {
    TQX_CHECK(offset + 4 <= out.size());
    const uint32_t length = static_cast<uint32_t>(out.size() - offset - 4);
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
}

std::string CMessage::variantToText(const PARI::CVariant* value) {
    if (value == nullptr) return std::string();
    char buffer[64];
    switch (value->getType()) {
        case PARI::CVariant::TYPE_BOOL:
            return value->asBool() ? "true" : "false";
        case PARI::CVariant::TYPE_LONG:
            std::snprintf(buffer, sizeof buffer, "%li ", static_cast<long>(value->asLong()));
            return buffer;
        case PARI::CVariant::TYPE_FLOAT:
            std::snprintf(buffer, sizeof buffer, "%e ", static_cast<double>(value->asFloat()));
            return buffer;
        case PARI::CVariant::TYPE_STRING:
            return value->asString();
        default:
            return "unsupported";
    }
}

std::size_t CMessage::beginRecord(std::string& out, const std::string& name) {
    out.clear();
    appendUInt32(out, static_cast<uint32_t>(name.size()));
    out += name;
    const std::size_t offset = out.size();
    appendUInt32(out, 0);
    return offset;
}

void CMessage::appendField(std::string& out, const std::string& tag, const std::string& value) {
    appendUInt32(out, static_cast<uint32_t>(tag.size()));
    out += tag;
    appendUInt32(out, static_cast<uint32_t>(value.size()));
    out += value;
}

std::size_t CMessage::beginNestedField(std::string& out, const std::string& tag) {
    appendUInt32(out, static_cast<uint32_t>(tag.size()));
    out += tag;
    const std::size_t offset = out.size();
    appendUInt32(out, 0);
    return offset;
}

}  // namespace ADX
