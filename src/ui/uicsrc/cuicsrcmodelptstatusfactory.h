#pragma once
// One status model per production test, fed by the bus message "MsgPTStatus":
// visible while the test is enabled, selected when it failed, active when it passed.
#include <cstdint>
#include <map>

#include "uici/iuireactiveandmsghandler.h"
#include "uif/cuifvaluemodel.h"

namespace UICSrc {

class CUICSrcModelPTStatusFactory : public UICI::IUIReactiveAndMsgHandler {
public:
    enum EStatus : int32_t { eStatusNotYetDone = 0, eStatusPassed = 1, eStatusFailed = 2 };

    class CUICSrcModelPTStatus : public UIF::CUIFValueModel {
    public:
        CUICSrcModelPTStatus(int32_t test, bool enabled, int32_t status)
            : enabled_(enabled), status_(status), test_(test) {}
        float value() override { return static_cast<float>(status_); }
        bool isSelected() override { return status_ == eStatusFailed; }
        bool isActive() override { return status_ == eStatusPassed; }
        bool isVisible() override { return enabled_; }
        // Notifies only when something changed.
        void set(bool enabled, int32_t status);
        int32_t test() const { return test_; }

    private:
        bool enabled_;
        int32_t status_;
        int32_t test_;
    };

    explicit CUICSrcModelPTStatusFactory(OMThread* thread = nullptr)
        : IUIReactiveAndMsgHandler(thread, "CUICSrcModelPTStatusFactory") {}
    ~CUICSrcModelPTStatusFactory() override;

    const char* getName() override { return "CUICSrcModelPTStatusFactory"; }

    // The test's model, made on first request; no reference for the caller.
    CUICSrcModelPTStatus* statusModel(int32_t test);
    void onMsgPTStatus(const MSBI::CMsgPTStatus& message) override;
    size_t modelCount() const { return models_.size(); }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    // Lets go of every model.
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;

private:
    void releaseModels();
    CUICSrcModelPTStatus* add(int32_t test, bool enabled, int32_t status);

    std::map<int32_t, CUICSrcModelPTStatus*> models_;
};

}  // namespace UICSrc
