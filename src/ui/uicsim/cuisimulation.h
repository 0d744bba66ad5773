#pragma once
// The simulation sub-application: runs the UI life cycle and owns the simulated fabric and the
// bobbin winder from its create step until it terminates its children. Initialising and
// de-initialising are confirmed at once. From its initialisation on, its parameter cache holds
// the presser foot's adapter.
#include "pari/paramids.h"
#include "pfei/cmsgpfechangeitemvalue.h"
#include "uici/iuisubapp.h"

namespace UICI {
class CUIParamAdapter;
}

namespace UICSim {

class CSimFabricObserver;
class CUICSimBobbinWinder;

class CUISimulation : public UICI::IUISubApp, public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    static constexpr int32_t kPresserFootName = PARI::TQX_PRESSER_FOOT_NAME;

    explicit CUISimulation(OMThread* thread = nullptr);
    ~CUISimulation() override;

    const char* getName() override { return "CUISimulation"; }
    // Makes the fabric observer, then the bobbin winder.
    bool create() override;

    // None before create and after the children are terminated.
    CSimFabricObserver* getFabricObserver() const { return fabric_; }
    CUICSimBobbinWinder* getBobbinWinder() const { return winder_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void startChildren() override {}
    void terminateChildren() override;

private:
    CSimFabricObserver* fabric_ = nullptr;
    CUICSimBobbinWinder* winder_ = nullptr;
    UICI::CUIParamAdapter* presserFoot_ = nullptr;
};

}  // namespace UICSim
