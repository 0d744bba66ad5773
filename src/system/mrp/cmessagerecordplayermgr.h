#pragma once
// The message recorder's manager ("MRP", priority 15).
#include "symi/isubsystemmgr.h"

namespace MRP {

class CMessageRecorder;

class CMessageRecordPlayerMGR : public SYMI::ISubSystemMGR {
public:
    CMessageRecordPlayerMGR() = default;
    // Deletes the recorder (taken off its channels at terminate).
    ~CMessageRecordPlayerMGR() override;
    CMessageRecordPlayerMGR(const CMessageRecordPlayerMGR&) = delete;
    CMessageRecordPlayerMGR& operator=(const CMessageRecordPlayerMGR&) = delete;

    const char* getName() const override { return "MRP"; }
    uint32_t getDefaultPriority() const override { return 15; }
    // Makes the recorder; its receivers bind to the manager's thread.
    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    // Completes an open recording and takes the recorder off its channels.
    void doTerminate() override;

    CMessageRecorder* getRecorder() const { return recorder_; }

    // A second registration or a null manager is fatal; registers the manager
    // with the system manager.
    static void registerInstance(CMessageRecordPlayerMGR* manager);
    static CMessageRecordPlayerMGR* instance();
    static void clearInstance();

private:
    CMessageRecorder* recorder_ = nullptr;
};

}  // namespace MRP
