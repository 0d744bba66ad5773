#include "hgd/clinecollection.h"

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace HGD {

CLineCollection::CLineCollection(SERI::IComplexTypeFactory* factory) : factory_(factory) {
    TQX_CHECK(factory_ != nullptr);
}

CLineCollection::~CLineCollection() { clear(); }

void CLineCollection::clear() {
    for (CLine* line : lines_) delete line;
    lines_.clear();
}

void CLineCollection::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Color", color_);
    SERI::addCollection(context, "Lines", lines_, factory_);
}

}  // namespace HGD
