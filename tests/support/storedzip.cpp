/*
 * Builds a ZIP archive in memory, uncompressed. One pass writes each member's local header, name
 * and data while gathering the central directory, which is appended afterwards with the end
 * record.
 */
#include "support/storedzip.h"

#include <zlib.h>

#include <cstdint>

namespace testsupport {

std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members) {
    // Appends the low bytes of v, lowest first: 0x04034b50 in 4 bytes becomes 50 4b 03 04.
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
    };
    std::string zip;
    std::string central;
    for (const auto& [name, data] : members) {
        const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
        // Taken before the member is appended, so it points at its local header. After a first
        // member "a" of 3 bytes the next offset is 4 + 26 + 1 + 3 = 34.
        const auto offset = static_cast<uint32_t>(zip.size());
        const auto size = static_cast<uint32_t>(data.size());
        // The 26 bytes that the local and central headers share.
        std::string common;
        le(common, 20, 2), le(common, 0, 2), le(common, 0, 2), le(common, 0, 4), le(common, crc, 4);
        le(common, size, 4), le(common, size, 4), le(common, static_cast<uint32_t>(name.size()), 2), le(common, 0, 2);
        le(zip, 0x04034b50, 4);
        zip += common + name + data;
        le(central, 0x02014b50, 4), le(central, 20, 2);
        central += common;
        le(central, 0, 2), le(central, 0, 2), le(central, 0, 2), le(central, 0, 4), le(central, offset, 4);
        central += name;
    }
    const auto at = static_cast<uint32_t>(zip.size());
    const auto count = static_cast<uint32_t>(members.size());
    zip += central;
    le(zip, 0x06054b50, 4), le(zip, 0, 2), le(zip, 0, 2), le(zip, count, 2), le(zip, count, 2);
    le(zip, static_cast<uint32_t>(central.size()), 4), le(zip, at, 4), le(zip, 0, 2);
    return zip;
}

}  // namespace testsupport
