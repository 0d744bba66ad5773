#pragma once
// Told by a UI confirmation token that it is done.
namespace UICI {

class IUIConfirmationCB {
public:
    virtual ~IUIConfirmationCB() = default;
    virtual void onUIConfirmDone() = 0;
    // No token calls it; the reactive UI base implements it.
    virtual void onUIConfirmFailed() = 0;
};

}  // namespace UICI
