#include "asl/cfirmwarefile.h"

#include <memory>

#include "asl/asltrace.h"
#include "asl/cpage.h"
#include "seri/ctextfileinput.h"
#include "seri/textfilemode.h"

namespace ASL {

namespace {

bool readPages(SERI::CTextFileInput& input, std::vector<CPage*>& pages) {
    const int32_t pageSize = CPage::getPageSize();
    if (pageSize <= 0 || pageSize > CFirmwareFile::kMaxPageWords) {
        trace(TCSI::TL_ERROR,
              "Read DQP-Application-Software: page size " + std::to_string(pageSize) + " words cannot be written");
        return false;
    }
    uint32_t total = 0;
    while (input.isGood()) {
        char c = 0;
        input.readChar(c);
        if (!input.isGood() || c != ':') break;
        std::unique_ptr<CPage> page(new CPage());
        page->read(input);
        const CPage::EEnd end = page->getEnd();
        if (end == CPage::eFailed) return false;
        const uint32_t count = page->getByteCount();
        if (count % 2 != 0 || count > 2 * static_cast<uint32_t>(CFirmwareFile::kMaxPageWords)) {
            trace(TCSI::TL_ERROR,
                  "Read DQP-Application-Software: a page of " + std::to_string(count) + " bytes cannot be written");
            return false;
        }
        total += count;
        if (total > CFirmwareFile::kMaxFirmwareBytes) {
            trace(TCSI::TL_ERROR, "Read DQP-Application-Software: more data than the foot's program memory holds");
            return false;
        }
        if (count > 0) pages.push_back(page.release());
        if (end == CPage::eEndOfFile) return input.isGood();
        if (end != CPage::eFull) break;
    }
    trace(TCSI::TL_ERROR, "Read DQP-Application-Software: no end-of-file record");
    return false;
}

}  // namespace

bool CFirmwareFile::read(const std::string& fileName, std::vector<CPage*>& pages) {
    SERI::CTextFileInput input(fileName, "", SERI::kFileModeText, false, static_cast<int32_t>(kMaxFileBytes));
    if (input.getRefusedSize() > 0) {
        trace(TCSI::TL_ERROR, "Read DQP-Application-Software: a file of " + std::to_string(input.getRefusedSize()) +
                                  " bytes is above the limit of " + std::to_string(kMaxFileBytes) + " bytes");
    }
    const bool read = input.isGood() && readPages(input, pages);
    if (read) {
        trace(TCSI::TL_INFO, "Firmware was read.");
        return true;
    }
    for (CPage* page : pages) delete page;
    pages.clear();
    trace(TCSI::TL_ERROR, "DQP-foot update software file could not be read. Filename:" + fileName);
    return false;
}

}  // namespace ASL
