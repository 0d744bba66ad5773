#include "cmdi/ccmdcopyfile.h"

#include "cmdi/icmdfactory.h"
#include "fsai/iabstractfactory.h"
#include "seri/attributes.h"
#include "seri/cutilities.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdCopyFile::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdCopyFile(); });
}

void CCmdCopyFile::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SourcePath", sourcePath_);
    SERI::addAttribute(context, "DestinationPath", destinationPath_);
    SERI::addOptionalAttribute(context, "BackupNr", backupNr_, int32_t{0});
}

void CCmdCopyFile::execute() {
    std::string destination = destinationPath_;
    if (backupNr_ > 0) {
        const size_t dot = destination.find_last_of('.');
        destination.insert(dot != std::string::npos ? dot : destination.size(), std::to_string(backupNr_));
    }
    // The program's own files are never written by a script.
    if (!FSAI::IAbstractFactory::isOwnFile(destination) && SERI::CUtilities::copyFile(sourcePath_, destination)) {
        succeed();
        return;
    }
    logError("Failed to copy from " + sourcePath_ + " to " + destination, TCSI::TL_ERROR);
    fail();
}

}  // namespace CMDI
