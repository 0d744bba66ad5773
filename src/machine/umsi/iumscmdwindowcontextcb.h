#pragma once
// The command that waits on a session's window context.
namespace UMSI {

class IUMSCmdWindowContextCB {
public:
    virtual ~IUMSCmdWindowContextCB() = default;
    virtual void onWindowState(bool inWindow) = 0;
};

}  // namespace UMSI
