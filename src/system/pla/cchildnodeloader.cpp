#include "pla/cchildnodeloader.h"

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "seri/icomplextypefactory.h"

namespace PLA {

CChildNodeLoader::CChildNodeLoader(std::vector<PCC::CCatalogNode*>& children, const std::string& className,
                                   SERI::IComplexTypeFactory* factory)
    : children_(children), className_(className), factory_(factory) {
    TQX_CHECK(factory_ != nullptr);
}

void CChildNodeLoader::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "FolderEntries", children_, factory_);
}

}  // namespace PLA
