#pragma once
// The base of the actions that hand a button's request to the sewing control: a thing of the
// sewing sub-application that holds itself while created, and is ready while the message bus is.
#include "msbi/imsgbus.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICSew {

class CUICSewControl;

class CUIActionSewControl : public UICI::IUIThing, public UICI::IUIAction {
public:
    // Retains the action.
    bool create() override;
    // Releases it (the last release deletes it).
    void terminate() override;
    // False, with a trace record, while there is no message bus.
    bool isStarted();

    CUICSewControl* control() const { return control_; }

    // True when the bus manager has its bus; otherwise one FatalError record "<name>: no
    // MSBI::IMsgBusMGR available!".
    static bool busAvailable(const char* name);
    // Hands the message made by make() to the bus; without a bus manager or bus it is not made.
    template <class Make>
    static void postOnBus(Make&& make) {
        if (MSBI::IMsgBus* bus = currentBus()) bus->sendMsg(make());
    }
    static MSBI::IMsgBus* currentBus();

protected:
    // Fatal for a null control.
    explicit CUIActionSewControl(CUICSewControl* control);

private:
    CUICSewControl* control_;
};

}  // namespace UICSew
