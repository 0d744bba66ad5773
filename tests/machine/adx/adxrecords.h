#pragma once
// Records and frames of the host data exchange, built and taken apart by the tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace adx_tests {

namespace adxtest {

inline std::string u32(uint32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

inline uint32_t readU32(const std::string& bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return 0xFFFFFFFF;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string field(const std::string& tag, const std::string& value) {
    return u32(static_cast<uint32_t>(tag.size())) + tag + u32(static_cast<uint32_t>(value.size())) + value;
}

inline std::string record(const std::string& name, const Fields& fields) {
    std::string body;
    for (const auto& [tag, value] : fields) body += field(tag, value);
    return u32(static_cast<uint32_t>(name.size())) + name + u32(static_cast<uint32_t>(body.size())) + body;
}

inline std::string frame(const std::string& body) {
    return std::string("\xAA\x77\x23\x55", 4) + u32(uint32_t(body.size())) + body;
}

// A record taken apart: its name, its fields length and its fields.
struct Parsed {
    std::string name;
    uint32_t fieldsLength = 0;
    Fields fields;
    bool ok = false;

    std::string get(const std::string& tag) const {
        for (const auto& [t, v] : fields) {
            if (t == tag) return v;
        }
        return "<none>";
    }
};

inline Fields parseFields(const std::string& bytes, std::size_t at, std::size_t end, bool& ok) {
    Fields fields;
    ok = true;
    while (at < end) {
        const uint32_t tagLength = readU32(bytes, at);
        if (at + 4 + std::size_t(tagLength) + 4 > end) return ok = false, fields;
        const std::string tag = bytes.substr(at + 4, tagLength);
        at += 4 + tagLength;
        const uint32_t valueLength = readU32(bytes, at);
        if (at + 4 + std::size_t(valueLength) > end) return ok = false, fields;
        fields.emplace_back(tag, bytes.substr(at + 4, valueLength));
        at += 4 + valueLength;
    }
    return fields;
}

inline Parsed parse(const std::string& bytes) {
    Parsed p;
    const uint32_t nameLength = readU32(bytes, 0);
    if (4 + std::size_t(nameLength) + 4 > bytes.size()) return p;
    p.name = bytes.substr(4, nameLength);
    p.fieldsLength = readU32(bytes, 4 + nameLength);
    const std::size_t start = 8 + nameLength;
    if (start + p.fieldsLength != bytes.size()) return p;
    p.fields = parseFields(bytes, start, bytes.size(), p.ok);
    return p;
}

// The body of a written frame; "<bad frame>" when its marker or length is wrong.
inline std::string body(const std::string& frameBytes) {
    if (frameBytes.size() < 8 || frameBytes.compare(0, 4, std::string("\xAA\x77\x23\x55", 4)) != 0)
        return "<bad frame>";
    if (readU32(frameBytes, 4) != frameBytes.size() - 8) return "<bad frame>";
    return frameBytes.substr(8);
}

}  // namespace adxtest

}  // namespace adx_tests
