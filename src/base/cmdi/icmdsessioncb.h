#pragma once
// Whom a session asks to abort its script.
namespace CMDI {

class ICmdSessionCB {
public:
    virtual ~ICmdSessionCB() = default;
    virtual void abortSession() = 0;
};

}  // namespace CMDI
