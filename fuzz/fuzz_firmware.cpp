// fuzz-deps: asl fsawin32 ossi osswin32
// The foot's firmware file (Intel HEX records, DQPApplication<version>.hex in the
// working folder) as the download reads it into flash pages: byte 0 is the page
// size in words the foot reported (0 to 255), the other bytes the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "asl/cfirmwarefile.h"
#include "asl/cpage.h"
#include "workingfolder.h"

namespace {

constexpr const char* kFile = "DQPApplication0034.hex";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::FileAccess files("firmware");
    if (size == 0) return 0;
    ASL::CPage::setPageSize(data[0]);
    files.folder.write(kFile, data + 1, size - 1);
    std::vector<ASL::CPage*> pages;
    if (ASL::CFirmwareFile::read(kFile, pages)) {
        for (const ASL::CPage* page : pages) (void)page->getByteCount();
    }
    for (ASL::CPage* page : pages) delete page;
    return 0;
}
