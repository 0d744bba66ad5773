#pragma once
// The add-on device link's subsystem manager ("KWL"): creates the controller,
// the package interpreter and the UART link on its thread, switches on the
// device's USB supply, and starts the link in every run mode except Service
// and ProductionTest, where it stops it.
#include <cstdint>
#include <memory>
#include <string>

#include "symi/isubsystemmgr.h"

namespace IOPI {
class IDigitalOutput;
}

namespace KWL {

class CKWLController;
class CKWLInterpreter;
class CKWLUART;

class CKWLMGR : public SYMI::ISubSystemMGR {
public:
    static constexpr const char* kPointName = "uartPS2";

    CKWLMGR();
    ~CKWLMGR() override;

    // Once at start-up; null or a second call is fatal. Registers with the system manager.
    static void setInstance(CKWLMGR* manager);
    static CKWLMGR* getInstance();

    const char* getName() const override { return "KWL"; }
    uint32_t getDefaultPriority() const override { return 13; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doEnterServiceMode(int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doEnterProductionTestMode(int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doTerminate() override;

    CKWLController* getController() const { return controller_.get(); }
    CKWLInterpreter* getInterpreter() const { return interpreter_.get(); }
    CKWLUART* getLink() const { return link_.get(); }
    IOPI::IDigitalOutput* getUsbSupply() const { return usbSupply_; }

private:
    void switchOnUsbSupply();

    bool linkStopped_ = false;
    std::string usbSupplyPointName_ = "doMollvaneUsbSupplyOn";
    std::unique_ptr<CKWLController> controller_;
    std::unique_ptr<CKWLInterpreter> interpreter_;
    std::unique_ptr<CKWLUART> link_;
    IOPI::IDigitalOutput* usbSupply_ = nullptr;
};

}  // namespace KWL
