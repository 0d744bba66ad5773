/*
 * Keeps keys and values in memory and rewrites the whole text file after a change. load() expects
 * a header line, then one line per key (escaped path, tab, dash) or per value (path, name, decimal
 * type and hex data, split by tabs); save() writes the same form. Lookups go through fold(), while
 * the first spelling seen is the one written back. The mutex is not recursive: load() and save()
 * do not take it but rely on their callers holding it. When a save fails, the caller gets false
 * but the change stays in memory.
 */
#include "platform/registrystore.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/filesystem.h"

namespace platform {

namespace {
constexpr char kHeader[] = "TQXREG 1";
// A registry holds a few settings; a larger file is refused as damaged.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// Writes '%' and control bytes below 0x20 as %XX, so a tab or line break inside a name cannot
// split a field or a line: "a", tab, "b" becomes "a%09b". The loop variable is unsigned, so bytes
// from 0x80 up pass unchanged.
std::string escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' || c < 0x20) {
            // Room for '%', two digits and the terminating null.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses escape(), taking hex digits of either case. On false, out holds what was decoded before
// the bad sequence.
bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: for "%4", i + 2 is 2 and so is the size, and the text is
        // refused.
        if (i + 2 >= text.size()) return false;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Two digits make a byte, high half first: "3f" gives 0x3F. An odd length is refused; empty text
// is valid and gives no bytes.
bool fromHex(const std::string& text, std::vector<uint8_t>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

// Empty fields are kept. A value without data ends its line in a tab and still yields four parts,
// the last one empty, as load() requires.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        // Without a further tab the count is huge, and substr cuts it off at the end of the line.
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}
}  // namespace

// Loads without the lock, as no other thread can know the object yet.
RegistryStore::RegistryStore(std::string filePath) : path_(std::move(filePath)) { load(); }

// A variable that is set but empty counts as unset. With only HOME=/home/u the answer is
// /home/u/.config/tqx-emulator/registry.
std::string RegistryStore::defaultFilePath() {
    if (const char* file = std::getenv("TQX_REGISTRY_FILE"); file && *file) return file;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = fs::tempDirectory();
    }
    return base + "/tqx-emulator/registry";
}

// Built on the first call, so later changes to the environment do not move the store.
RegistryStore& RegistryStore::instance() {
    static RegistryStore store(defaultFilePath());
    return store;
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
std::string RegistryStore::fold(const std::string& text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void RegistryStore::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    load();
}

// Reads what can be read: a line that cannot be read is dropped and the file
// counts as damaged, so that it is kept aside before the store writes again.
void RegistryStore::load() {
    keys_.clear();
    damaged_ = false;
    std::vector<uint8_t> bytes;
    std::string refused;
    if (!fs::readFile(path_, bytes, &refused, kMaxFileBytes)) {
        // With no reason in refused, the store just starts empty and is not damaged, so the next
        // save writes without keeping anything aside.
        if (!refused.empty()) {
            // The 12 is the length of "larger than " with its trailing space.
            const bool tooLarge = refused.compare(0, 12, "larger than ") == 0;
            std::fprintf(stderr,
                         tooLarge ? "Error: registry file %s is %s; refused\n"
                                  : "Error: registry file %s is %s, not a regular file; refused\n",
                         path_.c_str(), refused.c_str());
            damaged_ = true;
        }
        return;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    std::size_t dropped = 0;
    // A wrong header counts as one dropped line, yet the lines after it are still read. An empty
    // file has no first line and is not damaged.
    if (std::getline(in, line) && line != kHeader) ++dropped;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto parts = splitTabs(line);
        std::string key, name;
        Value value;
        char* end = nullptr;
        // Two parts declare a key, four hold a value; other counts are dropped, as is an empty key
        // path.
        bool ok = (parts.size() == 2 || parts.size() == 4) && unescape(parts[0], key) && !key.empty();
        if (ok && parts.size() == 2) ok = parts[1] == "-";
        if (ok && parts.size() == 4) {
            ok = unescape(parts[1], name) && !parts[2].empty();
            if (ok) {
                unsigned long type = std::strtoul(parts[2].c_str(), &end, 10);
                // The end check refuses trailing text such as "4x"; the limit matters where
                // unsigned long is wider than 32 bits.
                ok = *end == '\0' && type <= 0xFFFFFFFFul && fromHex(parts[3], value.data);
                value.type = static_cast<uint32_t>(type);
            }
        }
        if (!ok) {
            ++dropped;
            continue;
        }
        // A value line creates its key too, so it does not depend on a key line before it.
        Key& k = keys_[fold(key)];
        if (k.name.empty()) k.name = key;
        if (parts.size() == 4) {
            value.name = name;
            // If a name occurs twice under a key, the later line wins.
            k.values[fold(name)] = std::move(value);
        }
    }
    if (dropped != 0) {
        std::fprintf(stderr, "Error: registry file %s is damaged: %zu line(s) dropped, every other key kept\n",
                     path_.c_str(), dropped);
        damaged_ = true;
    }
}

bool RegistryStore::save() {
    if (damaged_) {
        // The damaged file stays beside the new one, under a name of its own.
        const std::string kept = fs::keepAside(path_);
        // Nothing was kept although something is still at the path: writing now would replace it,
        // so the save fails. damaged_ stays set and the next save tries again.
        if (kept.empty() && (fs::exists(path_) || !fs::nonRegularKind(path_).empty())) return false;
        if (!kept.empty()) std::fprintf(stderr, "Error: damaged registry file kept as %s\n", kept.c_str());
        damaged_ = false;
    }
    std::ostringstream out;
    out << kHeader << '\n';
    static const char* digits = "0123456789abcdef";
    for (const auto& [_, key] : keys_) {
        out << escape(key.name) << "\t-\n";  // the key itself, even without values
        for (const auto& [__, value] : key.values) {
            out << escape(key.name) << '\t' << escape(value.name) << '\t' << value.type << '\t';
            // High half first, as fromHex() reads it: 0x3F gives "3f".
            for (uint8_t b : value.data) out << digits[b >> 4] << digits[b & 15];
            out << '\n';
        }
    }
    std::string text = out.str();
    return fs::writeFileAtomic(path_, text.data(), text.size());
}

bool RegistryStore::createKey(const std::string& key) {
    if (key.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // An existing key, in whatever case, keeps its spelling and causes no write.
    auto [it, inserted] = keys_.try_emplace(fold(key));
    if (!inserted) return true;
    it->second.name = key;
    return save();
}

bool RegistryStore::keyExists(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return keys_.count(fold(key)) != 0;
}

bool RegistryStore::queryValue(const std::string& key, const std::string& name, uint32_t& type,
                               std::vector<uint8_t>& data) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto k = keys_.find(fold(key));
    if (k == keys_.end()) return false;
    auto v = k->second.values.find(fold(name));
    if (v == k->second.values.end()) return false;
    type = v->second.type;
    data = v->second.data;
    return true;
}

bool RegistryStore::setValue(const std::string& key, const std::string& name, uint32_t type, const void* data,
                             std::size_t size) {
    if (key.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // Creates the key and the value where missing. An existing value gets the new type and data
    // but keeps its first spelling.
    Key& k = keys_[fold(key)];
    if (k.name.empty()) k.name = key;
    Value& v = k.values[fold(name)];
    if (v.name.empty()) v.name = name;
    v.type = type;
    const auto* bytes = static_cast<const uint8_t*>(data);
    v.data.assign(bytes, bytes + size);
    return save();
}

bool RegistryStore::deleteValue(const std::string& key, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto k = keys_.find(fold(key));
    // A missing key or value answers false without a write. The key remains even when its last
    // value goes.
    if (k == keys_.end() || k->second.values.erase(fold(name)) == 0) return false;
    return save();
}

bool RegistryStore::queryDword(const std::string& key, const std::string& name, uint32_t& value) const {
    uint32_t type = kNone;
    std::vector<uint8_t> data;
    // One to four bytes are accepted, so a shorter value reads as if its high bytes were zero.
    if (!queryValue(key, name, type, data) || type != kDword || data.empty() || data.size() > 4) return false;
    value = 0;
    // Lowest byte first: the bytes 0x34, 0x12 give 0x34 | 0x12 << 8 = 0x1234.
    for (std::size_t i = 0; i < data.size(); ++i) value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return true;
}

bool RegistryStore::setDword(const std::string& key, const std::string& name, uint32_t value) {
    // Split by shifts, so the stored order is lowest byte first whatever the processor's own
    // order.
    uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return setValue(key, name, kDword, bytes, sizeof bytes);
}

}  // namespace platform
