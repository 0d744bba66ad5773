#pragma once
// The sequence command: runs its commands one after the other and fails with
// the first that fails. The root of every script.
#include <vector>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"

namespace CMDI {

class CCmdComposite : public ICmd, public ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdComposite";
    static void registerCreator();

    CCmdComposite() = default;
    // Deletes the commands.
    ~CCmdComposite() override;

    // A null command, or one already held, is fatal.
    void addCommand(ICmd* command);
    const std::vector<ICmd*>& getCommands() const { return commands_; }

    // The plain read of a complex type: the commands resolve their own bindings.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return kClassName; }
    // "Commands": the children, created through the command factory.
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void attachChildren() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

private:
    std::vector<ICmd*> commands_;
    ICmd* current_ = nullptr;
};

}  // namespace CMDI
