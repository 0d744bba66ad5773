#pragma once
// The help key's action: opens the help dialog with a new help window over the screen; pressed
// again while help is open, it closes it. While the help page is shown the knobs scroll it.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "peg/pegrecords.h"
#include "uici/iuiaction.h"
#include "uici/iuiwinadapter.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuifwincontexthelp.h"

namespace UIF {
class CUIFActionButton;
class CUIFHTMLPanel;
class CUIFPanel;
class CUIFWidget;
}  // namespace UIF

namespace UICI {
class IMIEMapAction;
}

namespace UICKelto2 {

class CUIActionContextHelp : public UICI::IUIAction {
public:
    // Two cards: the help panel, then the page card, under the hint's tab, which stands where it
    // covers nothing of the screen beneath, and takes its place again when a card changes there.
    // Their pictures are clear but for a frame; the page card holds the sheet of the page with its
    // paging and close buttons, on the half of the screen away from the element touched, as tall as
    // its page needs. Each new page the help model is asked for opens on the shown page card. A
    // touch on the sheet but for its buttons (a tap on its text that follows no link, a press beside
    // the text) asks for the element beneath, and the sheet moves away from it; a drag on the text
    // scrolls it.
    class CWinContextHelp : public UIF::IUIFWinContextHelp, public UICI::IUIWinAdapter, public UIF::CUIFModelCB {
    public:
        static constexpr int32_t kKnobSlow = 1;
        static constexpr int32_t kKnobFast = 2;
        static constexpr int16_t kSheetTop = 4;
        static constexpr int16_t kSheetWidth = 392;
        static constexpr int16_t kSheetHeight = 450;
        // The least height that holds the sheet's column of buttons; a short page's sheet is no
        // taller than its text and margins need.
        static constexpr int16_t kSheetFewest = 226;
        static constexpr int16_t kSheetMargin = 8;
        // How far the sheet's inner side may stand in from the half's edge, and out past it; how
        // far its top may stand below the frame, and the least height a sheet of the half's
        // height keeps.
        static constexpr int16_t kSheetNarrower = 20;
        static constexpr int16_t kSheetWider = 140;
        static constexpr int16_t kSheetLower = 100;
        static constexpr int16_t kSheetShortest = 300;
        static constexpr int16_t kTextWidth = kSheetWidth - kSheetNarrower - 86;
        // Inside the help's frame.
        static constexpr peg::PegRectangle kRoom{4, 4, 795, 475};
        // The hint in the default text font, on three short lines that fit between the keys; its
        // tab leaves a margin around them.
        static constexpr std::array<const char*, 3> kHintLines{"Help: touch", "any element", "of the screen"};
        static constexpr int32_t kHintFont = 3;
        static constexpr int16_t kTabMarginX = 8;
        static constexpr int16_t kTabMarginY = 5;
        static constexpr int16_t kTabCentre = 546;
        // What shows of a thing beneath the help, in the help's coordinates.
        struct Beneath {
            peg::PegRectangle shown;
            bool key = false;  // pressed by a touch
        };

        // The map may be null (no knob bindings).
        explicit CWinContextHelp(UICI::IMIEMapAction* encoderActionMap);
        ~CWinContextHelp() override;

        peg::PegThing* window() override;
        // Moves the sheet to the half of the screen away from the touch, as tall as the page asks.
        void touchedAt(const peg::PegPoint& point, const char* page) override;
        // True on the sheet's buttons (paging and close) while it is shown.
        bool holdsPoint(const peg::PegPoint& point) override;
        // Asks the window to go; its dialog closes with it.
        void close() override;

        UIF::CUIFPanel* root() const { return root_; }
        UIF::CUIFHTMLPanel* pagePanel() const { return html_; }
        UIF::CUIFPanel* sheet() const { return sheet_; }
        UIF::CUIFPanel* tab() const { return tab_; }
        // Where the sheet stands after a touch at the point, over a screen whose elements show in
        // the rectangles: on the half away from the touch, from the frame's top down to the height
        // asked for (within the buttons' least and the half's), its edges on the lines nearest those where it cuts
        // none of them (each lies wholly under the sheet or wholly beside it), its outer side
        // against the frame, clear of the point and the hint's tab. Where no such lines are in
        // reach, on those that cut the fewest.
        static peg::PegRectangle sheetFor(const peg::PegPoint& touched,
                                          const std::vector<peg::PegRectangle>& elements = {},
                                          const peg::PegRectangle& tab = tabAtHome(), int16_t height = kSheetHeight);
        // The sheet's height for a page whose text is the given height: the text and its
        // margins, no less than its buttons need and no more than the half.
        static int16_t sheetHeightFor(int32_t textHeight);
        // The hint's tab at its own place along the frame's bottom edge, its size fitting the
        // hint in its font with the margins.
        static peg::PegRectangle tabAtHome();
        // Where the hint's tab of the home's size stands over a screen whose things show in the
        // rectangles: inside the frame along its bottom edge, else its top edge, as near the
        // home as it can, over no key and across no edge of a face (it may lie wholly inside a
        // face that is no key). Where no place is clear, the one that crosses the fewest.
        static peg::PegRectangle tabFor(const std::vector<Beneath>& things,
                                        const peg::PegRectangle& home = tabAtHome());
        // What the tab at the place crosses of the things, as tabFor weighs it: the keys and faces'
        // edges it crosses, then the area it covers of them; counted only until it crosses more
        // than most.
        static std::pair<int32_t, int32_t> tabCost(const std::vector<Beneath>& things, const peg::PegRectangle& at,
                                                   int32_t most = INT32_MAX);
        // Moves the hint's tab to its place over the screen beneath, clear of the sheet where that
        // is shown; where it stands crosses no more than that place, it stays.
        void placeTab();
        // The tab takes its place again over the changed screen.
        void beneathChanged() override { placeTab(); }
        // Where the elements of the screen beneath the help show inside its frame, in the help's
        // own coordinates: every shown key and every widget that draws a face of its own, but for
        // the ground the sheet lies on (those taller than the half, or wider than any sheet and
        // reaching lower than its top may stand).
        std::vector<peg::PegRectangle> elementsBeneath() const;
        // Every shown key and face beneath the help but for the screen's own ground (those that
        // fill the frame).
        std::vector<Beneath> facesBeneath() const;

    private:
        void build();
        void modelChanged() override;
        // The sheet and its contents laid out for its place, in the card's coordinates.
        void place(const peg::PegRectangle& at);
        // Calls the visitor with each shown thing of the screen beneath, what shows of it inside the
        // frame, and whether it is a key or draws a face.
        void visitBeneath(
            const std::function<void(peg::PegThing*, const peg::PegRectangle&, bool key, bool face)>& visit) const;
        // Moves a shown part of the help and draws the parts of the screen it left and entered.
        void moved(UIF::CUIFWidget* part, const peg::PegRectangle& was);

        UIF::CUIFPanel* root_ = nullptr;
        UIF::CUIFHTMLPanel* html_ = nullptr;
        UIF::CUIFPanel* sheet_ = nullptr;
        UIF::CUIFPanel* text_ = nullptr;
        UIF::CUIFActionButton* previous_ = nullptr;
        UIF::CUIFActionButton* next_ = nullptr;
        UIF::CUIFActionButton* close_ = nullptr;
        UIF::CUIFPanel* tab_ = nullptr;
        std::array<peg::PegThing*, 3> buttons_{};
        UICI::IMIEMapAction* encoderActionMap_;
    };

    // A null map is fatal.
    explicit CUIActionContextHelp(UICI::IMIEMapAction* encoderActionMap);

    void performWithValue(float value) override;

private:
    UICI::IMIEMapAction* encoderActionMap_;
};

// Closes the open help dialog, if any.
class CUIActionCloseContextHelp : public UICI::IUIAction {
public:
    void performWithValue(float value) override;
};

}  // namespace UICKelto2
