#include "fsacmd/ccmdfsawritefile.h"

#include "cmdi/icmdfactory.h"
#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FSACmd {

void CCmdFSAWriteFile::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSAWriteFile(); });
}

void CCmdFSAWriteFile::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Path", path_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Flash", flash_, SERI::kMayBeLeftOut);
    SERI::addCollection(context, "Data", data_, SERI::kMayBeLeftOut);
    SERI::addOptionalAttribute(context, "Truncate", truncate_, true);
}

void CCmdFSAWriteFile::execute() {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (FSAI::IAbstractFactory::isOwnFile(path_)) {
        logError("\"" + path_ + "\" belongs to the program; refused", TCSI::TL_ERROR);
        fail();
        return;
    }
    std::unique_ptr<FSAI::IWriter> writer(files != nullptr ? files->openWriter(!flash_, path_, truncate_) : nullptr);
    if (writer == nullptr || !writer->isGood()) {
        fail();
        return;
    }
    // Success means the bytes are stored: every write must take its block and the close must hold.
    constexpr uint32_t kBlock = 4096;
    unsigned char block[kBlock];
    uint32_t filled = 0;
    bool stored = true;
    for (uint32_t value : data_) {
        block[filled++] = static_cast<unsigned char>(value & 0xFFu);
        if (filled == kBlock) {
            stored = stored && writer->write(block, filled) == filled;
            filled = 0;
        }
    }
    if (filled > 0) stored = stored && writer->write(block, filled) == filled;
    stored = writer->close() && stored;
    if (!stored) {
        fail();
        return;
    }
    succeed();
}

}  // namespace FSACmd
