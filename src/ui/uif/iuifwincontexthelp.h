#pragma once
// The help window of the context help: the help model names the page to show, the page model
// turns 1 whenever a page is asked for.
#include "uif/cuifdefaultpresentationmodel.h"

namespace peg {
class PegThing;
struct PegPoint;
}  // namespace peg

namespace UIF {

class CUIFDefaultValueModel;
class CUIFLoadableBitmapProvider;

class IUIFWinContextHelp {
public:
    class CModelHelp : public CUIFDefaultPresentationModel {
    public:
        ~CModelHelp() override;
        // The provider made for the first page name asked for; later pages keep it.
        IUIFBitmapProvider* bitmap() override;
        // A new text provider with a copy of the page name; none without a page.
        IUIFTextProvider* labelText() override;
        // The page name, which the help window's HTML panel opens when it is shown; none without a page.
        IUIFTextProvider* textProvider() override { return text_; }
        // Every page asked for is told to the observers, also the one shown already.
        void setPage(const char* name);
        const char* page() const { return page_; }

    private:
        const char* page_ = nullptr;
        IUIFTextProvider* text_ = nullptr;
        CUIFLoadableBitmapProvider* provider_ = nullptr;
    };

    IUIFWinContextHelp();
    virtual ~IUIFWinContextHelp();
    IUIFWinContextHelp(const IUIFWinContextHelp&) = delete;
    IUIFWinContextHelp& operator=(const IUIFWinContextHelp&) = delete;

    virtual peg::PegThing* window() = 0;
    // The point of the touch and the page asked for next: the window may place and size its
    // page so that what was touched stays in sight.
    virtual void touchedAt(const peg::PegPoint& point, const char* page);
    // True where the window's own page lies: a touch there is the page's, not a question for help.
    virtual bool holdsPoint(const peg::PegPoint& point);
    // A card changed on the screen beneath since the window was last drawn: the window may take
    // its place over it again before it is drawn.
    virtual void beneathChanged();

    void showPage(const char* name);
    // Back to the help's first card: the page shown is gone.
    void hidePage();
    CModelHelp* helpModel() const { return help_; }
    CUIFDefaultValueModel* pageModel() const { return page_; }

private:
    CModelHelp* help_;
    CUIFDefaultValueModel* page_;
};

}  // namespace UIF
