#pragma once
// The sewing screen's stitch selection while no UI host exists: a stitch
// chosen by its number, and the first practical stitch when the machine
// enters sewing, are loaded into the sewing controller. Runs on a thread of
// its own, which may wait for the storage devices' answers.
#include <cstdint>

#include "swci/cmsgswcloadnewcombination.h"
#include "swci/cmsgswcselectpattern.h"

class OMThread;

namespace UICSew {

class CUICSewControl : public SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternReceiver,
                       public SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationSender {
public:
    // The receiver is bound to thread (its own one when null).
    explicit CUICSewControl(OMThread* thread = nullptr);
    ~CUICSewControl() override;

    void onMsgSWCSelectPattern(SWCI::CMsgSWCSelectPattern* message) override;

    // Loads the first entry of "Practical", "Buttonhole", "Quilt" and
    // "Decorative" (searched in this order) whose combination number is nr;
    // false, changing nothing, when no folder holds one.
    bool selectPatternByNumber(int32_t nr);
    // Loads the first entry of the category's folder, once per category
    // unless forced.
    void openDefaultCategory(int32_t category, bool force = false);

    OMThread* getThread() const { return thread_; }

private:
    OMThread* thread_ = nullptr;
    bool ownsThread_ = false;
};

}  // namespace UICSew
