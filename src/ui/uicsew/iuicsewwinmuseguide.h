#pragma once
// The sewing-advice window as the sewing UI knows it: the product layer supplies the window and
// registers the factory that makes and shows it while the sewing sub-application is initialised.
// One window at most is shown in the whole program, as a dialog over the screen: show toggles
// it and close ends it, whichever object they are called on.
#include "uici/iuiwinadapter.h"

namespace UIF {
class CUIFWidget;
}

namespace UICSew {

class CUICSewMuseGuide;

class IUICSewWinMuseGuide : public UICI::IUIWinAdapter {
public:
    class IFactory {
    public:
        virtual ~IFactory() = default;
        virtual void showWindow(CUICSewMuseGuide* museGuide) = 0;
    };

    // Fatal for a null model.
    explicit IUICSewWinMuseGuide(CUICSewMuseGuide* museGuide);
    ~IUICSewWinMuseGuide() override;

    // Ends the shown window; nothing while none is shown.
    void close() override;
    // Shows the window as a modal dialog over the screen (its advice starts anew) and returns
    // when the dialog has ended; closes the shown window when one is shown already.
    void show();
    CUICSewMuseGuide* museGuide() const { return museGuide_; }

    static bool isShown();
    // A second registration is fatal.
    static void setFactory(IFactory* factory);
    // Deletes the registered factory; fatal when none is registered.
    static void deleteFactory();
    // Registered while the sewing sub-application is initialised.
    static bool hasFactory();
    // Shows the window through the registered factory; fatal when none is registered.
    static void requestWindow(CUICSewMuseGuide* museGuide);

protected:
    // The window's widget tree, built by the product layer's layout.
    virtual UIF::CUIFWidget* createRootWidget() = 0;
    // Starts a new consultation of the advice model before the window opens.
    virtual void resetMuseGuide();

private:
    CUICSewMuseGuide* museGuide_;
};

}  // namespace UICSew
