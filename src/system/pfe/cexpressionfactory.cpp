/*
 * Maps the type names written in a namespace file to functions that construct the matching
 * attribute or expression. The table is filled once, when the single instance is first requested,
 * and is only read afterwards. knows() lets a caller test a name without consequences, while
 * create() treats an unknown name as fatal, so the namespace loader tests every expression's type
 * before it hands this factory to the reader. New objects are only default-constructed here; their
 * attributes and inputs are filled in by the loading and resolving that follow.
 */
#include "pfe/cexpressionfactory.h"

#include "fatal/assertionfailed.h"
#include "pfe/caddition.h"
#include "pfe/cbinaryinputitem.h"
#include "pfe/cbinaryoutputitem.h"
#include "pfe/cfloatinginputitem.h"
#include "pfe/cfloatingoutputitem.h"
#include "pfe/croundinputitem.h"
#include "pfe/croundoutputitem.h"
#include "pfe/canaloginputpoint.h"
#include "pfe/canalogoutputpoint.h"
#include "pfe/cclonediopoint.h"
#include "pfe/cdigitalinputpoint.h"
#include "pfe/cdigitalinputpointthreadpreload.h"
#include "pfe/cdigitalinputpointwithautodelete.h"
#include "pfe/cdigitaloutputpoint.h"
#include "pfe/cmachinepositioninputpoint.h"
#include "pfe/caequalbcomparsion.h"
#include "pfe/cagreaterthanbcomparsion.h"
#include "pfe/calessthanbcomparsion.h"
#include "pfe/cattribute.h"
#include "pfe/cclutch.h"
#include "pfe/ccondition.h"
#include "pfe/cconjunction.h"
#include "pfe/cconstantexpression.h"
#include "pfe/cderivation.h"
#include "pfe/cdflipflop.h"
#include "pfe/cdigitaltofloatingconversion.h"
#include "pfe/cdisjunction.h"
#include "pfe/cdivision.h"
#include "pfe/cexpressionreference.h"
#include "pfe/cfloatingtoabsignalconversion.h"
#include "pfe/cfloatingtodigitalconversion.h"
#include "pfe/cmaximum.h"
#include "pfe/cminimum.h"
#include "pfe/cmonoflop.h"
#include "pfe/cmultiplication.h"
#include "pfe/cnegation.h"
#include "pfe/crotor.h"
#include "pfe/cunattacheduartoutputpoint.h"
#include "pfe/csinus.h"
#include "pfe/cstepperoutputpoint.h"
#include "pfe/cdqpoutputpoint.h"
#include "pfe/cembroiderymoduleansoutputpoint.h"
#include "pfe/cembroiderymodulengoutputpoint.h"
#include "pfe/cngatmeloutputpoint.h"
#include "pfe/csubstraction.h"
#include "pfe/pfetrace.h"

namespace PFE {

namespace {

// Each instantiation has the same signature, so creators for unrelated classes fit into one table.
// The return converts T* to the interface pointer and adjusts the address where the interface is
// not the first base; casting function pointers instead would lose that adjustment.
template <class T>
SERI::IComplexType* make() {
    return new T();
}

}  // namespace

// The function-local static is set up exactly once, even when several threads make the first call
// together. The object is never deleted, so code that runs during static destruction can still use
// it.
CExpressionFactory& CExpressionFactory::instance() {
    static CExpressionFactory* factory = new CExpressionFactory();  // lives until exit
    return *factory;
}

CExpressionFactory::CExpressionFactory() {
    // Each key must equal the type text in the namespace file letter for letter, including case,
    // so changing a spelling here stops files that use it from loading. A class that is included
    // above but has no entry cannot be created by this factory. The map keeps one entry per name:
    // a repeated name would compile and leave one of its two types unreachable.
    creators_ = {
        {"Attribute", make<CAttribute>},
        {"ConstantExpression", make<CConstantExpression>},
        {"ExpressionReference", make<CExpressionReference>},
        {"Addition", make<CAddition>},
        {"Substraction", make<CSubstraction>},
        {"Multiplication", make<CMultiplication>},
        {"Division", make<CDivision>},
        {"Minimum", make<CMinimum>},
        {"Maximum", make<CMaximum>},
        {"Negation", make<CNegation>},
        {"Conjunction", make<CConjunction>},
        {"Disjunction", make<CDisjunction>},
        {"Condition", make<CCondition>},
        {"ALessThanBComparsion", make<CALessThanBComparsion>},
        {"AGreaterThanBComparsion", make<CAGreaterThanBComparsion>},
        {"AEqualBComparsion", make<CAEqualBComparsion>},
        {"DigitalToFloatingConversion", make<CDigitalToFloatingConversion>},
        {"FloatingToDigitalConversion", make<CFloatingToDigitalConversion>},
        {"FloatingToABSignalConversion", make<CFloatingToABSignalConversion>},
        {"Sinus", make<CSinus>},
        {"Rotor", make<CRotor>},
        {"Derivation", make<CDerivation>},
        {"Clutch", make<CClutch>},
        {"Monoflop", make<CMonoflop>},
        {"DFlipflop", make<CDFlipflop>},
        {"DigitalInputPoint", make<CDigitalInputPoint>},
        {"DigitalInputPointWithAutoDelete", make<CDigitalInputPointWithAutoDelete>},
        {"DigitalInputPointThreadPreload", make<CDigitalInputPointThreadPreload>},
        {"DigitalOutputPoint", make<CDigitalOutputPoint>},
        {"AnalogInputPoint", make<CAnalogInputPoint>},
        {"AnalogOutputPoint", make<CAnalogOutputPoint>},
        {"ClonedIOPoint", make<CClonedIOPoint>},
        {"MachinePositionInputPoint", make<CMachinePositionInputPoint>},
        {"StepperOutputPoint", make<CStepperOutputPoint>},
        {"EmbroideryModuleNGOutputPoint", make<CEmbroideryModuleNGOutputPoint>},
        {"EmbroideryModuleANSOutputPoint", make<CEmbroideryModuleANSOutputPoint>},
        {"DqpOutputPoint", make<CDqpOutputPoint>},
        {"NgAtmelOutputPoint", make<CNgAtmelOutputPoint>},
        {"UnattachedUartOutputPoint", make<CUnattachedUartOutputPoint>},
        {"BinaryInputItem", make<CBinaryInputItem>},
        {"BinaryOutputItem", make<CBinaryOutputItem>},
        {"FloatingInputItem", make<CFloatingInputItem>},
        {"FloatingOutputItem", make<CFloatingOutputItem>},
        {"RoundInputItem", make<CRoundInputItem>},
        {"RoundOutputItem", make<CRoundOutputItem>},
    };
}

// Also true for "Attribute", which is not an expression, so a caller that needs an expression must
// exclude that name itself.
bool CExpressionFactory::knows(const std::string& typeName) const { return creators_.count(typeName) != 0; }

// Nothing is cached: two calls with the same name give two separate objects, and the caller takes
// ownership of each.
SERI::IComplexType* CExpressionFactory::create(const std::string& typeName) {
    auto it = creators_.find(typeName);
    if (it == creators_.end()) {
        pfeTrace(TCSI::TL_ERROR, "unknown expression type '" + typeName + "' requested!");
        // This must not return, because the iterator dereferenced below would be the end iterator.
        TQX_FATAL();
    }
    SERI::IComplexType* object = it->second();
    TQX_CHECK(object != nullptr);
    return object;
}

}  // namespace PFE
