#pragma once
// The saved values of the emulator's settable expressions in the registry
// file: key "Software\Corvane\Tqx\" and the expression's key, REG_BINARY of 8
// bytes (a little-endian double).
#include <string>

namespace PFE {

class CRegistry {
public:
    static constexpr const char* kRoot = "Software\\Corvane\\Tqx";

    // The full key of key below the root.
    static std::string fullKey(const std::string& key);
    // True when a stored value of 8 bytes REG_BINARY was read into out. A value
    // of another type or size is outside input: an Error trace names it and out
    // keeps what it holds.
    static bool readValue(const std::string& key, const std::string& name, double& out);
    // Stores value; a failed write is traced.
    static bool writeValue(const std::string& key, const std::string& name, double value);
};

}  // namespace PFE
