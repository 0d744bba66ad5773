#include "fsacmd/ccmdfsadirectorymake.h"

#include "cmdi/icmdfactory.h"
#include "fsai/iabstractfactory.h"
#include "seri/attributes.h"

namespace FSACmd {

void CCmdFSADirectoryMake::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSADirectoryMake(); });
}

void CCmdFSADirectoryMake::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Path", path_);
}

void CCmdFSADirectoryMake::execute() {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files != nullptr && !FSAI::IAbstractFactory::isOwnFile(path_) && files->createDirectory(path_))
        succeed();
    else
        fail();
}

}  // namespace FSACmd
