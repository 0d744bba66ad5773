#include "usp/uspregistration.h"

#include "msgi/tmessage.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/celementfactory.h"
#include "usp/cmsguspcombination.h"
#include "usp/coperandfactory.h"
#include "usp/coperandmap.h"
#include "usp/cpattern.h"
#include "usp/cpatternreference.h"
#include "usp/csegment.h"

namespace USP {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUSPCombination>();
    using F = CElementFactory;
    F::registerCreator("Action", [](F&) -> SERI::IComplexType* { return new CAction(0.0F, 0.0F, false); });
    F::registerCreator("Combination", [](F&) -> SERI::IComplexType* { return new CCombination(0.0F, 0.0F); });
    F::registerCreator("Pattern", [](F&) -> SERI::IComplexType* { return new CPattern(0.0F, 0.0F); });
    F::registerCreator("Segment", [](F&) -> SERI::IComplexType* { return new CSegment(0.0F, 0.0F); });
    F::registerCreator("PatternReference", [](F&) -> SERI::IComplexType* {
        auto* reference = new CPatternReference();
        reference->setElementFactory(F::getInstance());
        return reference;
    });
    F::registerCreator("OperandMap", [](F& factory) -> SERI::IComplexType* {
        auto* map = new COperandMap();
        // Until the generator hands the element factory its operand factory.
        SERI::IComplexTypeFactory* operands = factory.getOperandFactory();
        map->setOperandFactory(operands != nullptr ? operands : COperandFactory::getInstance());
        return map;
    });
}

}  // namespace USP
