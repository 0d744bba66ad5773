#pragma once
// Deletes the user's own sewing programs and combinations on a factory reset of a sewing scope
// (8 or 12); the factory-reset model sets the scope of the confirmed reset through its scope part.
#include <cstdint>

#include "pari/iappscope.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICUtil {
class CUIStorageDeviceCatalog;
}

namespace UICStp {

// Owned by the sub-application, which deletes it after the things of its container ended.
class CUIActionStpDeletePersonalSewingProgram : public UICI::IUIThing, public PARI::IAppScope {
public:
    // The catalogues are held, not owned; either may be null.
    CUIActionStpDeletePersonalSewingProgram(UICUtil::CUIStorageDeviceCatalog* personal,
                                            UICUtil::CUIStorageDeviceCatalog* combinations);
    ~CUIActionStpDeletePersonalSewingProgram() override;

    bool create() override;
    bool isStarted() const { return true; }
    // Releases the action part, which from then on does nothing; null from then on.
    void terminate() override;

    int32_t getScope() const { return scope_; }
    void setScope(int32_t scope) override { scope_ = scope; }

    UICI::IUIAction* action() const { return action_; }
    // The same deletion, made with scope 12 whatever scope was set last (the scope stays); null
    // after terminate.
    UICI::IUIAction* anyScopeAction() const { return anyScope_; }
    void execute();
    void executeWithScope(int32_t scope);

    // Set once the setup sub-application has been initialised: before that the combinations
    // are only emptied, not deleted.
    static void setSetupInitialized(bool initialized);
    static bool setupInitialized();

private:
    class CAction : public UICI::IUIAction {
    public:
        CAction(CUIActionStpDeletePersonalSewingProgram* owner, bool anyScope) : owner_(owner), anyScope_(anyScope) {}
        void performWithValue(float) override;
        void detach() { owner_ = nullptr; }

    private:
        CUIActionStpDeletePersonalSewingProgram* owner_;
        bool anyScope_;
    };

    UICUtil::CUIStorageDeviceCatalog* combinations_;
    UICUtil::CUIStorageDeviceCatalog* personal_;
    CAction* action_;
    CAction* anyScope_;
};

}  // namespace UICStp
