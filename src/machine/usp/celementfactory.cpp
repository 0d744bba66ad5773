/*
 * Creates element objects by class name from a table of creator functions, and keeps the one
 * factory instance that elements and element vectors use. Level classes enter a creator first;
 * create() then serves stream names and answers null for what it cannot make, while the typed
 * functions such as createAction() require the creator and check for it. Creating, configuring and
 * deleting the instance also updates static pointers in AElement and CElementVector, so these must
 * change together.
 */
#include "usp/celementfactory.h"

#include <new>

#include "fatal/assertionfailed.h"
#include "pari/crwparamset.h"
#include "usp/aelement.h"
#include "usp/celementvector.h"

namespace USP {

namespace {

// Set on the first createInstance() or getInstance(). No lock guards it, so the first call must
// not race with another.
CElementFactory* factoryInstance = nullptr;

// Built on first use, so a creator can be registered during static initialisation of another
// source file, whatever the order. The map is never deleted and so stays usable during static
// destruction too.
std::map<std::string, CElementFactory::Creator>& creators() {
    static auto* table = new std::map<std::string, CElementFactory::Creator>();
    return *table;
}

}  // namespace

void CElementFactory::registerCreator(const std::string& className, Creator creator) {
    creators()[className] = creator;
}

void CElementFactory::unregisterCreator(const std::string& className) { creators().erase(className); }

bool CElementFactory::hasCreator(const std::string& className) { return creators().count(className) != 0; }

// Names come from streams: a class without creator (yet) gives null, never a fatal end.
SERI::IComplexType* CElementFactory::create(const std::string& className) {
    // Tested before the table, so a creator registered as "ParameterSet" would not be used here.
    if (className == "ParameterSet") return new PARI::CRwParamSet();
    if (className == "OperandMap") return hasCreator(className) ? creators()[className](*this) : nullptr;
    // Must precede the level names: their functions end in createRegistered(), whose check fails
    // on a missing creator.
    if (!hasCreator(className)) return nullptr;
    if (className == "Action") return getInstance()->createAction();
    if (className == "Segment") return getInstance()->createSegment();
    if (className == "Pattern") return getInstance()->createPattern();
    if (className == "Combination") return getInstance()->createCombination();
    if (className == "PatternReference") return getInstance()->createPatternReference();
    // A registered name that is not listed above also ends here; a new class needs its own line as
    // well as a creator.
    return nullptr;
}

SERI::IComplexType* CElementFactory::createRegistered(const char* className) {
    auto it = creators().find(className);
    TQX_CHECK(it != creators().end());
    SERI::IComplexType* object = it->second(*this);
    TQX_CHECK(object != nullptr);
    return object;
}

// The creator returns the general complex type, so the cast verifies that the object really is an
// element.
AElement* CElementFactory::createElement(const char* className) {
    auto* element = dynamic_cast<AElement*>(createRegistered(className));
    TQX_CHECK(element != nullptr);
    return element;
}

AElement* CElementFactory::createAction() { return createElement("Action"); }

AElement* CElementFactory::createCombination() { return createElement("Combination"); }

AElement* CElementFactory::createPattern() { return createElement("Pattern"); }

SERI::IComplexType* CElementFactory::createPatternReference() { return createRegistered("PatternReference"); }

AElement* CElementFactory::createSegment() { return createElement("Segment"); }

// The manager is kept twice, here for getErrorManager() and in AElement for the elements. Setting
// it only in AElement would leave this getter with the old one.
void CElementFactory::setErrorManager(IErrorManager* manager) {
    errorManager_ = manager;
    AElement::setErrorManager(manager);
}

void CElementFactory::setOperandFactory(SERI::IComplexTypeFactory* factory) {
    operandFactory_ = factory;
    AElement::setOperandFactory(factory);
}

void CElementFactory::createInstance() {
    if (factoryInstance != nullptr) return;
    // The nothrow form returns null when memory runs out, which lets the check below report it
    // instead of an exception.
    factoryInstance = new (std::nothrow) CElementFactory();
    TQX_CHECK(factoryInstance != nullptr);
    AElement::setElementFactory(factoryInstance);
    CElementVector::setElementFactory(factoryInstance);
}

// Also creates the instance, so a call after deleteInstance() yields a new factory. Its error
// manager and operand factory are null until set again.
CElementFactory* CElementFactory::getInstance() {
    createInstance();
    return factoryInstance;
}

void CElementFactory::deleteInstance() {
    if (factoryInstance == nullptr) return;
    delete factoryInstance;
    factoryInstance = nullptr;
    // Elements and vectors would otherwise keep a pointer to the deleted factory. The registered
    // creators stay, as they belong to the static table and not to the instance.
    AElement::setElementFactory(nullptr);
    AElement::setErrorManager(nullptr);
    AElement::setOperandFactory(nullptr);
    CElementVector::setElementFactory(nullptr);
}

}  // namespace USP
