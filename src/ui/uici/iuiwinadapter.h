#pragma once
// The base of every screen: a close action for its buttons, a parameter cache
// its widgets take their models from, the knob's action map, and presentation
// models that show widgets only under a given welcome text.
#include <cstdint>
#include <string>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/iuifactioncb.h"

namespace UICI {

class CUIParamAdapter;
class CUIParameters;
class IMIEMapAction;

class IUIWinAdapter {
public:
    // Closes its screen.
    class CUIActionClose : public UIF::IUIFActionCB {
    public:
        // Fatal for null.
        explicit CUIActionClose(IUIWinAdapter* adapter);
        void perform(peg::PegThing* sender) override;

    private:
        IUIWinAdapter* adapter_;
    };

    // Visible while the welcome text is exactly the name; its observers are told
    // of every change of that text, which its adapter shows.
    class CUIModelCheatVisible : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
    public:
        static constexpr int32_t kWelcomeText = PARI::TQX_WELCOME_TEXT;

        // Observes the adapter of the welcome text; fatal for null.
        CUIModelCheatVisible(CUIParamAdapter* text, const char* name);
        ~CUIModelCheatVisible() override;

        bool isVisible() override;
        void modelChanged() override { notifyObservers(); }

        const std::string& name() const { return name_; }

    private:
        CUIParamAdapter* text_ = nullptr;
        std::string name_;
    };

    IUIWinAdapter();
    IUIWinAdapter(const IUIWinAdapter&) = delete;
    IUIWinAdapter& operator=(const IUIWinAdapter&) = delete;
    // Releases the close action and deletes the cache.
    virtual ~IUIWinAdapter();

    virtual void close() = 0;
    // From the screen's cache.
    virtual CUIParamAdapter* parameterAdapter(int32_t number);

    // No reference for the caller.
    UIF::IUIFActionCB* closeAction() const { return closeAction_; }
    // Made on first use.
    CUIParameters& parameters();
    bool hasParameters() const { return parameters_ != nullptr; }

    // The main application's; none before it exists.
    static IMIEMapAction* encoderActionMap();
    // Over parameterAdapter() of the welcome text.
    CUIModelCheatVisible* createCheatVisibleModel(const char* name);
    // Shows its widgets only on a machine set to debug.
    CUIModelCheatVisible* createDebugVisibleModel();

private:
    CUIActionClose* closeAction_;
    CUIParameters* parameters_ = nullptr;
};

}  // namespace UICI
