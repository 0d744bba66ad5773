#pragma once
// A command that runs one motion of its stepper and ends on the motion's completion: the
// completion object is made before the command runs (by its session's thread) and dropped with a
// cancel; a command without its stepper, or whose motion outlasts its wait, fails with the
// stepper's name.
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/iopcmdsupport.h"

namespace IOPI {

class IStepper;

class CStepperMotionCmd : public CMDI::ICmd {
public:
    class CMotionDone : public TStepperMotionCallback<CStepperMotionCmd> {
    public:
        CMotionDone(CStepperMotionCmd* command, OMThread* thread, const char* name)
            : TStepperMotionCallback(command, thread, name) {}
    };

    ~CStepperMotionCmd() override;
    void attachChildren() override;
    void onCancel() override;

    // On the session's thread, once the stepper reported the motion's end.
    virtual void onMotionCompleted(CStepperMotionCallback& callback) = 0;

protected:
    // The completion object's name.
    explicit CStepperMotionCmd(const char* callbackName);

    void makeCallback();
    CMotionDone* callback() const { return callback_.get(); }
    // True with the stepper; without it the command fails ("Invalid Stepper <name>").
    bool hasStepper(const std::string& name);
    // The failure of a running command whose motion did not end in time.
    void failOnTimeout(const std::string& name);

    IStepper* stepper_ = nullptr;

private:
    const char* callbackName_;
    // The stepper calls it before doExecuteMotion returns (the emulated one
    // always does), so it may go with a cancel once that call has returned.
    std::unique_ptr<CMotionDone> callback_;
};

}  // namespace IOPI
