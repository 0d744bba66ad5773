#pragma once
// File-backed stand-in for the user's registry hive. Keys and value names compare
// case-insensitively; each value keeps its type and raw bytes. Every change is
// written through as temp file + rename. A damaged file loses only the lines that
// cannot be read; it is kept aside under a new name before the next write.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class RegistryStore {
public:
    enum Type : uint32_t {
        kNone = 0,
        kString = 1,
        kExpandString = 2,
        kBinary = 3,
        kDword = 4,
        kMultiString = 7,
        kQword = 11
    };

    explicit RegistryStore(std::string filePath);

    // The process-wide store: $TQX_REGISTRY_FILE, else $XDG_CONFIG_HOME (or ~/.config)/tqx-emulator/registry.
    static RegistryStore& instance();
    static std::string defaultFilePath();

    bool createKey(const std::string& key);  // true when the key exists afterwards
    bool keyExists(const std::string& key) const;
    bool queryValue(const std::string& key, const std::string& name, uint32_t& type, std::vector<uint8_t>& data) const;
    bool setValue(const std::string& key, const std::string& name, uint32_t type, const void* data, std::size_t size);
    bool deleteValue(const std::string& key, const std::string& name);

    // Convenience forms over queryValue/setValue.
    bool queryDword(const std::string& key, const std::string& name, uint32_t& value) const;
    bool setDword(const std::string& key, const std::string& name, uint32_t value);

    void reload();
    const std::string& filePath() const { return path_; }

private:
    struct Value {
        std::string name;
        uint32_t type = kNone;
        std::vector<uint8_t> data;
    };
    struct Key {
        std::string name;
        std::map<std::string, Value> values;  // by folded name
    };

    void load();
    bool save();
    static std::string fold(const std::string& text);

    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, Key> keys_;  // by folded key path
    bool damaged_ = false;             // the file on disk is kept aside before the next write
};

}  // namespace platform
