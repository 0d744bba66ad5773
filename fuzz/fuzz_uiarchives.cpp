// fuzz-deps: pla fsawin32 ossi osswin32
// The ZIP reader of the UI's archives (ui_graphics.zip, the skin and language
// archives) on arbitrary bytes: the bytes are an archive of the working folder,
// read through the file-access facade; every member is listed, measured and
// read to its end, read again from its start after a seek back, and read from
// its middle.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fsai/ireader.h"
#include "pla/czipfilecontainer.h"
#include "workingfolder.h"

namespace {

constexpr const char* kFile = "ui_fuzz.zip";

// Reads until the member ends, at most limit bytes.
void readOut(FSAI::IReader& reader, uint32_t limit) {
    char buffer[4096];
    for (uint32_t total = 0; total < limit && reader.isGood();) {
        const uint32_t got = reader.read(buffer, sizeof buffer);
        if (got == 0) break;
        total += got;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::FileAccess files("uiarchives");
    files.folder.write(kFile, data, size);
    PLA::CZIPFileContainer archive(kFile);
    if (!archive.open()) return 0;
    std::vector<std::string> names;
    for (FSAI::FileEnumeratorPtr members = archive.enumerate("*"); !members.isNull() && members->isValid();)
        names.push_back(members->next().name);
    archive.enumerate("*.png");
    archive.getFileSize("missing.png");
    constexpr uint32_t kLimit = 4u * 1024u * 1024u;
    for (const std::string& name : names) {
        const int32_t length = archive.getFileSize(name.c_str());
        MMU::CGenericRcPtr<FSAI::IReader> reader = archive.openReader(name.c_str());
        if (reader.isNull()) continue;
        readOut(*reader, kLimit);
        reader->seek(0, 0);
        readOut(*reader, kLimit);
        if (reader->seek(std::max(length, 0) / 2, 0)) readOut(*reader, kLimit);
        reader->tell();
    }
    archive.close();
    return 0;
}
