/*
 * Builds a hoop from three part hoops and answers position queries by asking the parts, not its
 * own outline.
 */
#include "hgd/cbrannohoop.h"

#include "seri/attributes.h"

namespace HGD {

// Type 20, for example, gets parts of the types 21, 23 and 25.
CBrannoHoop::CBrannoHoop(uint16_t hoopType)
    : CHoop(hoopType),
      lower_(new CHoop(static_cast<uint16_t>(hoopType + 1))),
      middle_(new CHoop(static_cast<uint16_t>(hoopType + 3))),
      upper_(new CHoop(static_cast<uint16_t>(hoopType + 5))) {}

void CBrannoHoop::onLoaded() {
    lower_->onLoaded();
    middle_->onLoaded();
    upper_->onLoaded();
}

int32_t CBrannoHoop::getHoopTypeAt(int32_t x, int32_t y) {
    // The order decides where parts overlap: a position in both lower and middle reports the lower
    // part's type.
    for (CHoop* part : {lower_.get(), middle_.get(), upper_.get()}) {
        if (part->isInside(x, y)) return part->getHoopType();
    }
    return kNoHoop;
}

bool CBrannoHoop::isInside(int32_t x, int32_t y) const {
    return lower_->isInside(x, y) || middle_->isInside(x, y) || upper_->isInside(x, y);
}

void CBrannoHoop::describeAttributes(SERI::ISerContext& context) {
    // The hoop's own attributes are described next to those of its parts.
    describeHoopAttributes(context);
    SERI::addComplexAttribute(context, "MiddleHoop", middle_.get());
    SERI::addComplexAttribute(context, "UpperHoop", upper_.get());
    SERI::addComplexAttribute(context, "LowerHoop", lower_.get());
}

}  // namespace HGD
