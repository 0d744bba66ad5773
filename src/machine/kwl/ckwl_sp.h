#pragma once
// Protocol 1 of the add-on device link: the device reads parameters and the
// machine status byte, writes parameters and runs scripts. Every request
// carries a session id that the answer repeats. A request shorter than its
// command needs is not answered.
#include <cstdint>
#include <string>

#include "cmdi/ccmdexecuter.h"
#include "kwl/ckwlhandler.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace KWL {

class CKWL_SP : public CKWLHandler, public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender {
public:
    enum ECommand : uint8_t { READ = 0, WRITE = 1, SCRIPT = 2 };
    // Payload bytes: session id (2), command (1), parameter id (2).
    static constexpr int32_t kCommandSize = 3;
    static constexpr int32_t kParameterSize = 5;
    // The value text of a read answer keeps the payload within what a header states.
    static constexpr size_t kMaxValueText = KWLI::CKWLPackage::kMaxPayload - 5;

    // Answers a script run when it ends; deletes itself after the answer.
    class CScriptCB : public CMDI::CCmdExecuter::ICmdExecuterCB, public KWLI::CMsgKWLPackage::CMsgKWLPackageSender {
    public:
        CScriptCB(KWLI::CKWLPackagePtr package, std::string scriptName);
        void onFailed() override;
        void onSuccessful() override;
        void reply(bool success);

    private:
        KWLI::CKWLPackagePtr package_;
        std::string scriptName_;
    };

    using CKWLHandler::send;
    using CMsgUICMessageBoxShowSender::send;

    void handle(KWLI::CKWLPackagePtr package) override;

    static int32_t getSessionId(const KWLI::CKWLPackage& package);
    static int32_t getCommand(const KWLI::CKWLPackage& package);
    static int32_t getArgumentCount(const KWLI::CKWLPackage& package);
    static uint8_t getArgumentByte(const KWLI::CKWLPackage& package, int32_t i);
    static int32_t getParameterId(const KWLI::CKWLPackage& package);
    // The answer to the request: command | 0x40, status, and for reads the
    // value text with a closing 0.
    static KWLI::CKWLPackagePtr makeAnswer(const KWLI::CKWLPackage& request, uint8_t status,
                                           const std::string* text = nullptr);
    // The catalogue name for ids 1 to 684, else "Undefined ParamID".
    static std::string getParameterName(int32_t id);
    // The script to run for a requested name; empty for a name outside
    // [A-Za-z0-9_.-] with one optional "prefix:" of [a-z0-9].
    static std::string toScriptPath(const std::string& name);
    // The status byte (Needle, Foot, UThread, LThread, Busy, SafetyCircuit, Drive, FeedDog).
    static uint8_t getStatusFlags();

private:
    void readParameter(const KWLI::CKWLPackagePtr& package);
    void writeParameter(const KWLI::CKWLPackagePtr& package);
    void executeScript(const KWLI::CKWLPackagePtr& package);
};

}  // namespace KWL
