#pragma once
// The sewing screen's stitch selection while no UI host exists: a stitch
// chosen by its number, and the first practical stitch when the machine
// enters sewing, are loaded into the sewing controller. Its handlers ask the
// storage devices and wait for their answers, so it lives on a thread of its
// own (never the storage devices' or the persistence's).
#include <cstdint>
#include <memory>
#include <string>

#include "maci/cmsgmacsystemmodechanged.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pcc/ccatalognode.h"
#include "swci/cmsgswcloadnewcombination.h"
#include "swci/cmsgswcselectpattern.h"

namespace SDDI {
class CSynchronousStorageDeviceCatalog;
}

namespace UICSew {

class CUICSewControl : public SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternReceiver,
                       public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                       public SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationSender {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    // The stitch categories and their folders.
    enum ECategory : int32_t { kPractical = 1, kDecorative = 2, kSewAlphabets = 3, kButtonhole = 4, kQuilt = 5 };

    // Built on the thread that is to handle its messages.
    CUICSewControl();
    ~CUICSewControl() override;

    void onMsgSWCSelectPattern(const SWCI::CMsgSWCSelectPattern& message) override;
    // Entering the Sewing run mode opens the practical stitches.
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;

    // Loads the entry of "Practical", "Buttonhole", "Quilt" or "Decorative"
    // (searched in this order, the first folder that has one wins) whose
    // combination number is nr; false, changing nothing, when none has one.
    bool selectPatternByNumber(int32_t nr);
    // Loads the first entry of the category's folder: once, unless the
    // category changed or force is set, and only while no entry was loaded.
    void openDefaultCategory(int32_t category, bool force = false);

    // The requests of the sewing screens' buttons.
    virtual void escape() {}
    virtual void removePattern() {}
    virtual void removeAllPatterns() {}
    virtual void modeLoadNewCombination() {}
    virtual void modeOverwriteCombination() {}
    virtual void modeDeleteCombination() {}
    virtual void addPatternToPersonalProgram() {}
    virtual void removePatternFromPersonalProgram() {}
    // Every pattern of the combination is selected.
    virtual bool allPatternsSelected() const { return false; }

    int32_t getCurrentCategory() const { return currentCategory_; }
    const PCC::NodePtr& getSelectedEntry() const { return selectedEntry_; }

    // The folder of a category; empty for a category without one.
    static std::string folderOf(int32_t category);

protected:
    // A blocking catalogue over the folder's storage device.
    virtual std::unique_ptr<SDDI::CSynchronousStorageDeviceCatalog> openCatalog(const std::string& folder);

private:
    // Opens the category and loads its entry that carries the selector's
    // value; false when the folder has none.
    bool openCategory(int32_t category, const ParameterPtr& selector);
    // The entry of the catalogue's folder that carries the selector's value; an
    // index is also found by the place of an entry that has none.
    PCC::NodePtr findEntry(SDDI::CSynchronousStorageDeviceCatalog& catalog, const ParameterPtr& selector);
    // Sends the entry's reader on the bus and to the sewing controller.
    void loadEntry(SDDI::CSynchronousStorageDeviceCatalog& catalog, const PCC::NodePtr& entry);

    PCC::NodePtr selectedEntry_;
    int32_t currentCategory_ = 0;
    bool categoryOpened_ = false;
};

}  // namespace UICSew
