#include "usp/cecreset.h"

#include "fatal/assertionfailed.h"
#include "usp/ielementfactory.h"

namespace USP {

CECreset::CECreset() : AEditCommand("reset") {
    setArgument(CArgumentPtr(new CArgument("Owner", CElementPtr())));
    setArgument(CArgumentPtr(new CArgument("NewCombination", CElementPtr())));
}

bool CECreset::checkState() { return true; }

bool CECreset::apply() {
    TQX_CHECK(getElementFactory() != nullptr);
    CArgumentPtr given = getArgument("NewCombination");
    if (given.isNull()) return fail(INVALID_ARGUMENTS, "CECreset::apply()");
    CElementPtr combination(given->getElement());
    if (combination.isNull()) {
        // A fresh tree: one pattern holding one empty segment.
        combination = getElementFactory()->createCombination();
        AElement* pattern = getElementFactory()->createPattern();
        AElement* segment = getElementFactory()->createSegment();
        TQX_CHECK(pattern != nullptr && segment != nullptr);
        combination->addChild(pattern);
        pattern->addChild(segment);
        TQX_CHECK(combination->getUseCount() == 1 && pattern->getUseCount() == 1 && segment->getUseCount() == 1);
    }
    if (combination->getType() != AElement::COMBINATION) return fail(INVALID_ARGUMENTS, "CECreset::apply()");
    setArgument(CArgumentPtr(new CArgument("NewCombination", combination)));
    TQX_CHECK(combination->getUseCount() >= 2);
    return true;
}

bool CECreset::undo() { return true; }

}  // namespace USP
