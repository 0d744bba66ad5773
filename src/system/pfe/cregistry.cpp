/*
 * Keeps doubles in the registry store as their 8 raw bytes. Reading and writing both build the key
 * through fullKey(), so a saved value is found again under the same key and name. Both answer
 * false on failure.
 */
#include "pfe/cregistry.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "pfe/pfetrace.h"
#include "platform/registrystore.h"

namespace PFE {

static_assert(sizeof(double) == 8, "a saved value is 8 bytes");

// The key comes without a leading backslash: "Pump" becomes kRoot, one backslash and "Pump".
std::string CRegistry::fullKey(const std::string& key) { return std::string(kRoot) + "\\" + key; }

bool CRegistry::readValue(const std::string& key, const std::string& name, double& out) {
    platform::RegistryStore& store = platform::RegistryStore::instance();
    const std::string full = fullKey(key);
    uint32_t type = 0;
    std::vector<uint8_t> data;
    // A value that cannot be queried is not traced, unlike one of the wrong type or size; out
    // stays untouched in both cases.
    if (!store.queryValue(full, name, type, data)) return false;
    if (type != platform::RegistryStore::kBinary || data.size() != sizeof(double)) {
        pfeTrace(TCSI::TL_ERROR, "registry value '" + full + "\\" + name + "' is not REG_BINARY of 8 bytes (type " +
                                     std::to_string(type) + ", " + std::to_string(data.size()) +
                                     " bytes); the initial value is kept");
        return false;
    }
    // The file keeps the bytes as written: little-endian, as this machine's doubles.
    std::memcpy(&out, data.data(), sizeof(double));
    return true;
}

bool CRegistry::writeValue(const std::string& key, const std::string& name, double value) {
    platform::RegistryStore& store = platform::RegistryStore::instance();
    const std::string full = fullKey(key);
    uint8_t bytes[sizeof(double)];
    std::memcpy(bytes, &value, sizeof(double));
    // The key must exist before its value is set; a failure of either step ends in the one trace
    // below.
    if (store.createKey(full) && store.setValue(full, name, platform::RegistryStore::kBinary, bytes, sizeof bytes)) {
        return true;
    }
    pfeTrace(TCSI::TL_ERROR, "registry value '" + full + "\\" + name + "' could not be written");
    return false;
}

}  // namespace PFE
