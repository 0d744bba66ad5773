/*
 * Holds the title and a counted reference to the tree last handed to the element tree editor,
 * while requests for the tree itself go to the editor.
 */
#pragma once
// The combination mode: the combination is the element tree editor's own
// tree; every change goes through the editor's commands.
#include "usp/cswccombinationsupplier.h"

namespace USP {

class CSwcCombinationSupplierCombiMode : public CSwcCombinationSupplier {
public:
    explicit CSwcCombinationSupplierCombiMode(IStitchManager* stitchManager);

    void clearParameterLayer(int32_t layer, bool currentPatternOnly, int32_t parameterId) override;
    void setCombination(ElementPtr combination) override;
    ElementPtr loadCombination(const ReaderPtr& reader, bool makeCurrent) override;
    // The editor's tree is the only current one in this mode, so both getters give the same
    // result.
    ElementPtr getCombination() override { return getEditedCombination(); }
    ElementPtr getEditedCombination() override;
    void getCombinationTitle(std::string& title) override { title = myCombinationTitle; }
    bool isCombinationEmpty() override;
    void replacePattern(const ReaderPtr& reader, int32_t patternIndex, UserCB* user) override;
    void restartSewing() override;
    void saveCombination(const WriterPtr& writer) override;
    void saveSettings() override;
    virtual void insertPatternWithoutRefresh(ElementPtr element, int32_t position);
    virtual void setEditedCombination(ElementPtr combination);

private:
    // Replaced by the tree's own title on each set or load; a title changed in the tree afterwards
    // does not show here until then.
    std::string myCombinationTitle = "Combination-Mode";
    ElementPtr myEditorCombination;
};

}  // namespace USP
