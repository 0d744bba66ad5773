// fuzz-deps: platform fsawin32 ossi osswin32
// The registry file on arbitrary bytes: the store reads what it can (a damaged
// file loses only its unreadable lines), a value is read, then written, which
// writes the file anew (a damaged one kept aside), and the written file reads
// back with the new value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registrystore.h"
#include "workingfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::WorkingFolder folder("registry");
    const std::string path = (folder.app() / "registry").string();
    std::filesystem::remove_all(folder.app());
    std::filesystem::create_directories(folder.app());
    folder.write("registry", data, size);
    platform::RegistryStore store(path);
    const std::string key = "Software\\Corvane\\Tqx\\PFGWin32";
    uint32_t value = 0;
    store.queryDword(key, "DisplayItems", value);
    uint32_t type = 0;
    std::vector<uint8_t> bytes;
    store.queryValue(key, "DisplayItems", type, bytes);
    if (!store.setDword(key, "DisplayItems", value + 1)) return 0;
    platform::RegistryStore again(path);
    uint32_t read = 0;
    if (!again.queryDword(key, "DisplayItems", read) || read != value + 1) std::abort();
    return 0;
}
