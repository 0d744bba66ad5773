/*
 * Lets callers load, edit, save and rewind a combination without knowing which mode is active.
 * Operations that depend on where the current tree lives are pure virtual: the single mode keeps
 * it in myCombination, the combination mode asks the element tree editor for it. Elements,
 * parameters, readers and writers travel in counted pointers, while the stitch manager, packer and
 * user callback are raw pointers.
 */
#pragma once
// Base of the two combination suppliers: every change of the combination's
// element tree goes through the element tree editor as a named command.
#include <cstdint>
#include <list>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "usp/aelement.h"

namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class IElementTreePacker;
class IStitchManager;

class CSwcCombinationSupplier {
public:
    using ElementPtr = MMU::CRcPtr<AElement>;
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using ReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;
    using WriterPtr = MMU::CRcPtr<SDDI::CDeviceCatalogWriter>;
    using UserCB = USPI::IUniversalSewingProcessorUserCB;

    // A null stitch manager is fatal.
    explicit CSwcCombinationSupplier(IStitchManager* stitchManager);
    // Leaves itsIStitchManager alone: the raw pointer is borrowed, so the stitch manager has to
    // outlive its use here.
    virtual ~CSwcCombinationSupplier() = default;
    virtual void addProperty(const ParameterPtr& property, int32_t pattern, int32_t segment, int32_t action);
    virtual void clearParameterLayer(int32_t layer, bool currentPatternOnly, int32_t parameterId) = 0;
    virtual ElementPtr clearParameterLayerForCurrentPattern(int32_t layer, int32_t parameterId);
    virtual void setCombination(ElementPtr combination) = 0;
    // Only the single mode heeds makeCurrent; in the combination mode the result always becomes
    // the edited tree. A failed read gives null in the single mode and the empty combination in
    // the combination mode.
    virtual ElementPtr loadCombination(const ReaderPtr& reader, bool makeCurrent) = 0;
    virtual ElementPtr getCombination() = 0;
    virtual ElementPtr getEditedCombination() = 0;
    virtual ElementPtr getEmptyCombination();
    virtual void getCombinationTitle(std::string& title);
    virtual bool copyPattern(const ElementPtr& combination, ElementPtr& pattern, int32_t index);
    virtual bool copyPackedPattern(IElementTreePacker* packer, ElementPtr& pattern, int32_t index);
    virtual void insertPattern(ElementPtr element, int32_t position);
    // Both modes answer false for a null combination, so true means that a tree exists and has no
    // children.
    virtual bool isCombinationEmpty() = 0;
    virtual void loadAndInsertPattern(const ReaderPtr& reader, int32_t patternIndex, UserCB* user,
                                      std::list<ParameterPtr>* keptParameters);
    virtual void replacePattern(const ReaderPtr& reader, int32_t patternIndex, UserCB* user) = 0;
    virtual bool removePattern(int32_t patternIndex);
    virtual bool removePatternFromCombination(int32_t patternIndex, UserCB* user, bool deferReload);
    virtual void removeProperty(const ParameterPtr& property, int32_t pattern, int32_t segment, int32_t action);
    // Does nothing unless overridden; the single mode drops its cached TEMP layers here.
    virtual void resetToFactory(int32_t) {}
    virtual void restartSewing() = 0;
    virtual void saveCombination(const WriterPtr& writer) = 0;
    virtual void saveSettings() = 0;
    virtual void removeElement(int32_t pattern, int32_t segment, int32_t action);
    virtual void selectIndexedElement(int32_t pattern, int32_t segment, int32_t action);
    virtual void removePatternsUpTo(int32_t last);
    virtual void clearCombination();

    uint16_t getCombinationObjectId();
    void commitTemporarySettings();
    void refreshCombinationProperties();
    void mirrorPatternOffsets(AElement* pattern);
    void resetTree();
    void prepareCombinationForStore(ElementPtr&) {}

protected:
    // Hands a "not found"/"failed" exception of severity 1 to the exception manager.
    static void raise(const char* text);

    ElementPtr myCombination;
    // In the single mode this is the tree last set or loaded; it differs from myCombination after
    // a load with makeCurrent false.
    ElementPtr myLoadedCombination;
    IStitchManager* itsIStitchManager;
};

}  // namespace USP
