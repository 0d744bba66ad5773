#pragma once
// Base of everything a command attaches to a session; found by its dynamic type.
namespace CMDI {

class ICmdContext {
public:
    virtual ~ICmdContext() = default;
    virtual void onScriptFailed() {}
    virtual void onScriptSucceeded() {}
};

}  // namespace CMDI
