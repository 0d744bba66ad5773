/*
 * Builds the pattern-processing singletons, connects them and takes them down again. The first
 * call of instance creates the manager, which runs setUp once on that path; later calls return the
 * same object. One error manager is shared by the processor, the element factory, the tree editor
 * and the tree packer, and the same operand and element factories serve both editor and packer.
 * The manager stores none of these pointers: its getters ask each singleton's class again.
 */
#include "usp/cuspmanager.h"

#include "fatal/assertionfailed.h"
#include "usp/cdefaulterrortable.h"
#include "usp/ceditcommandfactory.h"
#include "usp/celementdefaultfactory.h"
#include "usp/celementfactory.h"
#include "usp/celementtreeeditor.h"
#include "usp/celementtreepacker.h"
#include "usp/cerrormanager.h"
#include "usp/cmachinedefaultfactory.h"
#include "usp/coperandfactory.h"
#include "usp/cprocessor.h"

namespace USP {

CUspManager* CUspManager::myInstance = nullptr;

void CUspManager::createInstance() {
    if (myInstance != nullptr) return;
    // The pointer is set before setUp runs, so a call of instance during the set-up returns this
    // manager instead of starting a second creation.
    myInstance = new CUspManager();
    TQX_CHECK(myInstance != nullptr);
    myInstance->setUp();
}

// Does nothing without a manager. Afterwards the pointer is null, so the next call of instance
// builds a complete new set.
void CUspManager::destroyInstance() {
    if (myInstance == nullptr) return;
    myInstance->tearDown();
    delete myInstance;
    myInstance = nullptr;
}

CUspManager* CUspManager::instance() {
    if (myInstance == nullptr) createInstance();
    return myInstance;
}

void CUspManager::setUp() {
    CDefaultErrorTable::createInstance();
    CErrorManager::createInstance();
    CErrorManager* errors = CErrorManager::getInstance();
    // The table is attached before the error manager is handed to any of its users.
    errors->setErrorTable(CDefaultErrorTable::getInstance());
    CElementDefaultFactory::createInstance();
    CMachineDefaultFactory::createInstance();
    COperandFactory::createInstance();
    CElementFactory::createInstance();
    CEditCommandFactory::createInstance();
    CMachineDefaultFactory* defaults = CMachineDefaultFactory::getInstance();
    // The dependencies form a chain: the operand factory gets the machine defaults, and the
    // element factory then gets the operand factory.
    COperandFactory::getInstance()->setMachineDefaultFactory(defaults);
    CElementFactory* elements = CElementFactory::getInstance();
    elements->setOperandFactory(COperandFactory::getInstance());
    CProcessor* processor = CProcessor::createInstance();
    processor->setErrorManager(errors);
    processor->setMachineDefaultFactory(defaults);
    elements->setErrorManager(errors);
    // Editor and packer come last because they are given the factories made above. Only the editor
    // also takes the edit command factory.
    CElementTreeEditor::createInstance();
    CElementTreeEditor* editor = CElementTreeEditor::instance();
    editor->setErrorManager(errors);
    editor->setElementFactory(elements);
    editor->setOperandFactory(COperandFactory::getInstance());
    editor->setEditCommandFactory(CEditCommandFactory::instance());
    CElementTreePacker::createInstance();
    CElementTreePacker* packer = CElementTreePacker::getInstance();
    packer->setErrorManager(errors);
    packer->setElementFactory(elements);
    packer->setOperandFactory(COperandFactory::getInstance());
}

// Editor, packer and processor go first, since they were given pointers to the factories and the
// error manager. The error manager goes before the table it was given.
void CUspManager::tearDown() {
    CElementTreeEditor::deleteInstance();
    CElementTreePacker::deleteInstance();
    CProcessor::deleteInstance();
    CElementDefaultFactory::deleteInstance();
    CMachineDefaultFactory::deleteInstance();
    COperandFactory::deleteInstance();
    CElementFactory::deleteInstance();
    CEditCommandFactory::deleteInstance();
    CErrorManager::deleteInstance();
    CDefaultErrorTable::deleteInstance();
}

CElementDefaultFactory* CUspManager::getElementDefaultFactory() { return CElementDefaultFactory::getInstance(); }
CElementFactory* CUspManager::getElementFactory() { return CElementFactory::getInstance(); }
CElementTreeEditor* CUspManager::getElementTreeEditor() { return CElementTreeEditor::instance(); }
CElementTreePacker* CUspManager::getElementTreePacker() { return CElementTreePacker::getInstance(); }
CErrorManager* CUspManager::getErrorManager() { return CErrorManager::getInstance(); }
CMachineDefaultFactory* CUspManager::getMachineDefaultFactory() { return CMachineDefaultFactory::getInstance(); }
COperandFactory* CUspManager::getOperandFactory() { return COperandFactory::getInstance(); }
CProcessor* CUspManager::getProcessor() { return CProcessor::getInstance(); }

}  // namespace USP
