/*
 * Turns a stored class name into a new object, so that serialised operands can be rebuilt. create
 * compares the name with a table of creators and gives the new operand this factory before handing
 * it out. A further operand class becomes storable by adding its row to the table; without a row
 * its name yields null.
 */
#include "usp/coperandfactory.h"

#include <string_view>

#include "usp/cbiggeroperation.h"
#include "usp/cbiggerorequaloperation.h"
#include "usp/cconditionaloperation.h"
#include "usp/cconstantoperation.h"
#include "usp/cdifferenceoperation.h"
#include "usp/cdivisionoperation.h"
#include "usp/celementpointer.h"
#include "usp/cequaloperation.h"
#include "usp/cheightofoperation.h"
#include "usp/cnegativeoperation.h"
#include "usp/cproductoperation.h"
#include "usp/cpropertyoperation.h"
#include "usp/creferencingoperation.h"
#include "usp/csmalleroperation.h"
#include "usp/csmallerorequaloperation.h"
#include "usp/csumoperation.h"
#include "usp/cwidthofoperation.h"

namespace USP {

namespace {

COperandFactory* operandFactoryInstance = nullptr;

// Gives the classes a plain function of one signature, since the address of a constructor cannot
// be taken.
template <class T>
IOperand* makeOperand() {
    return new T();
}

struct SCreator {
    std::string_view name;
    IOperand* (*create)();
};

// "ControlOperation" and "MachineControlOperation" are not among them: a
// control link has no stored form, and stored data naming one is refused.
constexpr SCreator operandCreators[] = {
    {"ConstantOperation", makeOperand<CConstantOperation>},
    {"ReferencingOperation", makeOperand<CReferencingOperation>},
    {"PropertyOperation", makeOperand<CPropertyOperation>},
    {"HeightOfOperation", makeOperand<CHeightOfOperation>},
    {"WidthOfOperation", makeOperand<CWidthOfOperation>},
    {"SumOperation", makeOperand<CSumOperation>},
    {"DifferenceOperation", makeOperand<CDifferenceOperation>},
    {"ProductOperation", makeOperand<CProductOperation>},
    {"DivisionOperation", makeOperand<CDivisionOperation>},
    {"NegativeOperation", makeOperand<CNegativeOperation>},
    {"ConditionalOperation", makeOperand<CConditionalOperation>},
    {"BiggerOrEqualOperation", makeOperand<CBiggerOrEqualOperation>},
    {"BiggerOperation", makeOperand<CBiggerOperation>},
    {"EqualOperation", makeOperand<CEqualOperation>},
    {"SmallerOperation", makeOperand<CSmallerOperation>},
    {"SmallerOrEqualOperation", makeOperand<CSmallerOrEqualOperation>},
};

}  // namespace

SERI::IComplexType* COperandFactory::create(const std::string& className) {
    // Kept out of the table, as this object is returned without the setOperandFactory step.
    if (className == "ElementPointer") return new CElementPointer();
    for (const SCreator& creator : operandCreators) {
        if (creator.name != className) continue;
        IOperand* operand = creator.create();
        // Set before the object is returned, so the factory is in place before the caller reads
        // stored data into the operand.
        operand->setOperandFactory(this);
        return operand;
    }
    // Callers must expect null for an unknown name.
    return nullptr;
}

void COperandFactory::createInstance() {
    if (operandFactoryInstance == nullptr) operandFactoryInstance = new COperandFactory();
}

COperandFactory* COperandFactory::getInstance() {
    createInstance();
    return operandFactoryInstance;
}

void COperandFactory::deleteInstance() {
    delete operandFactoryInstance;
    // The reset lets getInstance build a new factory after deletion.
    operandFactoryInstance = nullptr;
}

}  // namespace USP
