#pragma once
// The single mode: one stitch at a time. The USER layer of each stitch is
// kept in the object store ("PropertyStream" under the stitch's object id),
// the TEMP layer of every stitch left behind in memory.
#include <map>
#include <memory>

#include "usp/cswccombinationsupplier.h"

namespace USP {

class CPropertyStream;

class CSwcCombinationSupplierSingleMode : public CSwcCombinationSupplier {
public:
    explicit CSwcCombinationSupplierSingleMode(IStitchManager* stitchManager);
    ~CSwcCombinationSupplierSingleMode() override;

    void clearParameterLayer(int32_t layer, bool currentPatternOnly, int32_t parameterId) override;
    void setCombination(ElementPtr combination) override;
    ElementPtr loadCombination(const ReaderPtr& reader, bool makeCurrent) override;
    ElementPtr getCombination() override { return myCombination; }
    ElementPtr getEditedCombination() override { return myCombination; }
    bool isCombinationEmpty() override;
    void replacePattern(const ReaderPtr& reader, int32_t patternIndex, UserCB* user) override;
    void resetToFactory(int32_t appScope) override;
    void restartSewing() override;
    void saveCombination(const WriterPtr& writer) override;
    void saveSettings() override;

    void clearTemporarySettings();
    void restoreTemporarySettings(IElementTreePacker* packer);
    void restoreUserSettings(IElementTreePacker* packer);
    void storeTemporarySettings(IElementTreePacker* packer);
    // Object id 0 stores nothing: the exception "User Settings could not be saved".
    void saveUserSettings(IElementTreePacker* packer);

private:
    std::map<uint16_t, std::unique_ptr<CPropertyStream>> myTemporarySettings;
};

}  // namespace USP
