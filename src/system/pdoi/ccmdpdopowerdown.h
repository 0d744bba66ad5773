#pragma once
// Script command that waits for power-down: it registers with the power-down
// observer and, at power-down, runs its "Commands" (or succeeds at once).
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "pdoi/ipowerdowncb.h"

namespace PDOI {

class CCmdPDOPowerDown : public CMDI::ICmd, public IPowerDownCB, public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdPDOPowerDown";
    // Enters the creator with the command factory.
    static void registerCreator();

    CCmdPDOPowerDown() = default;
    // Deletes the child command.
    ~CCmdPDOPowerDown() override;

    const char* getClassName() override { return kClassName; }
    // "Priority" (unsigned, 1 by default), "Commands" (one command, may be absent).
    void describeAttributes(SERI::ISerContext& context) override;
    // Registers with the observer; without a power-down observer manager the
    // command stays running until it is cancelled.
    void execute() override;
    void prepare() override;
    // Cancels the child and unregisters from the observer.
    void onCancel() override;
    void attachChildren() override;

    // IPowerDownCB, on the observer's thread.
    uint32_t getPriority() const override { return priority_; }
    void onPowerDown() override;
    // The session's thread, null without a session (as power-down and as completion callback).
    OMThread* getThread() const override;

    // The child's end.
    void onFailed() override;
    void onSuccessful() override;

    CMDI::ICmd* getChild() const;

private:
    uint32_t priority_ = 1;
    SERI::IComplexType* child_ = nullptr;
};

}  // namespace PDOI
