#pragma once
// The machine's end of the add-on device link: hands every package addressed
// to it (address 0) to the handler of its protocol, answers unknown protocols,
// and runs each connected application's start script (the member enter.xml of
// "<App>scripts.zip") while the application is connected.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/conditionitem.h"
#include "cmdi/ccmdexecuter.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "kwli/cmsgkwlappconnected.h"
#include "kwli/cmsgkwlpackage.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace KWL {

class CKWLInterpreter : public KWLI::CMsgKWLPackage::CMsgKWLPackageReceiver,
                        public KWLI::CMsgKWLPackage::CMsgKWLPackageSender,
                        public KWLI::CMsgKWLAppConnected::CMsgKWLAppConnectedReceiver,
                        public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                        public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    // Application names kept; a further name is refused.
    static constexpr size_t kMaxApplications = 8;
    static constexpr size_t kMaxAppNameLength = 16;
    static constexpr int32_t kSubModeThreadRegulator = 145;
    static constexpr int32_t kItemUpperThread = CCVI::eUpperThreadInserted;
    static constexpr int32_t kItemLowerThread = CCVI::eLowerThreadInserted;

    // One application's start script: idle, started (the script runs),
    // stopping (asked to abort) and restartPending (connected again during the abort).
    class CAppScript : public OMReactive,
                       public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender,
                       public CMDI::CCmdExecuter::ICmdExecuterCB {
    public:
        CAppScript(std::string appName, OMThread* thread);
        ~CAppScript() override;
        void start();
        void stop();
        const std::string& getAppName() const { return appName_; }
        const char* getState() const { return chart_.getCurrentStateName(""); }
        void onSuccessful() override;
        void onFailed() override;

    private:
        void runStartScript();
        void abort();
        void terminated();
        void post(IExfEvent* event, const char* what);

        std::string appName_;
        CMDI::CCmdExecuter* executer_ = nullptr;
        OMStatechartOf<CAppScript> chart_{this, "CAppScript"};
    };

    explicit CKWLInterpreter(OMThread* thread);
    ~CKWLInterpreter() override;

    void onMsgKWLPackage(const KWLI::CMsgKWLPackage& message) override;
    void onMsgKWLAppConnected(const KWLI::CMsgKWLAppConnected& message) override;
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;

    const std::vector<std::unique_ptr<CAppScript>>& getAppScripts() const { return scripts_; }
    // An application name of 1 to 16 characters of [A-Za-z0-9_].
    static bool isValidAppName(const std::string& name);

private:
    OMThread* thread_;
    std::vector<std::unique_ptr<CAppScript>> scripts_;
};

}  // namespace KWL
