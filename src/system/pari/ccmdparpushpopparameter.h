#pragma once
// "CCmdPARPushPopParameter": "Push" true saves the last published state of
// "ParamName" in the session; false sends the earliest saved state of that
// parameter back to its owner as a change request.
#include <cstdint>
#include <deque>
#include <string>

#include "cmdi/icmd.h"
#include "cmdi/icmdcontext.h"
#include "mmu/crcptrconst.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cparameter.h"

namespace PARI {

class CCmdPARPushPopParameter : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARPushPopParameter";
    static void registerCreator();

    // The session's saved states, shared by all its push-pop commands.
    class CContext : public CMDI::ICmdContext, public CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        // Saves the id's last published parameter (an empty entry when none).
        bool push(int32_t id);
        // Sends and forgets the earliest saved parameter of the id; false when none.
        bool pop(int32_t id);

    private:
        std::deque<MMU::CRcPtrConst<CParameter>> saved_;
    };

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name (an unknown one is logged).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // Without id: the example id 157.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    // The session's context, added when missing; null without a session.
    CContext* getContext();

private:
    std::string paramName_;
    bool push_ = true;
    int32_t paramId_ = -1;
};

}  // namespace PARI
