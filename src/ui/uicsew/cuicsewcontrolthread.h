#pragma once
// The thread of the headless stitch selection: a working thread "UICSew" of
// the thread manager, on which the control is built and deleted.
#include <cstdint>
#include <memory>

#include "thmi/ithreadowner.h"

namespace UICSew {

class CUICSewControl;

class CUICSewControlThread : public THMI::IThreadOwner {
public:
    // Registers with the thread manager and builds the control on the new
    // thread; returns once it is built.
    CUICSewControlThread();
    // Deletes the control on its thread and waits for it.
    ~CUICSewControlThread() override;
    CUICSewControlThread(const CUICSewControlThread&) = delete;
    CUICSewControlThread& operator=(const CUICSewControlThread&) = delete;

    const char* getName() const override { return "UICSew"; }
    uint32_t getDefaultPriority() const override { return 21; }

    CUICSewControl* getControl() const { return control_.get(); }
    // The control's openDefaultCategory, run on its thread; returns when done.
    void openDefaultCategory(int32_t category);

private:
    class CRunner;

    std::unique_ptr<CRunner> runner_;
    std::unique_ptr<CUICSewControl> control_;
};

}  // namespace UICSew
