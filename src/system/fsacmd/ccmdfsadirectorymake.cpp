#include "fsacmd/ccmdfsadirectorymake.h"

#include "cmdi/icmdfactory.h"
#include "fsai/iabstractfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FSACmd {

void CCmdFSADirectoryMake::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSADirectoryMake(); });
}

void CCmdFSADirectoryMake::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Path", path_, SERI::kMayBeLeftOut);
}

void CCmdFSADirectoryMake::execute() {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files != nullptr && FSAI::IAbstractFactory::isOwnFile(path_)) {
        logError("\"" + path_ + "\" belongs to the program; refused", TCSI::TL_ERROR);
        fail();
    } else if (files != nullptr && files->createDirectory(path_)) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace FSACmd
