#pragma once
// The dialog that carries the help window: while it is open, a press anywhere on the screen
// shows the help page of the deepest widget with a help id under the pointer. One is open at a
// time; opening another closes the open one instead. Drawn after a deck beneath changed its card,
// it tells the help window first, and takes the page away when its element is gone from under the
// touch that asked for it.
#include <cstdint>
#include <string>

#include "peg/pegdialog.h"
#include "peg/pegrecords.h"

namespace peg {
class PegThing;
}

namespace UIF {

class IUIFWinContextHelp;

class CUIFContextHelpDialog : public peg::PegDialog {
public:
    static constexpr const char* kDefaultPage = "w4724.htm";

    explicit CUIFContextHelpDialog(IUIFWinContextHelp* help);  // owns the help content
    ~CUIFContextHelpDialog() override;

    // Centred on the parent, the screen whose widgets the help is looked up in. False, with this
    // dialog deleted, when a help dialog was open: that one is closed.
    bool open(peg::PegThing* parent);
    int32_t show(peg::PegThing* parent);
    int32_t message(const peg::PegMessage& message) override;
    // Shows the page of the deepest widget with a help id under the point on the screen beneath
    // the help (the default page where none has one), and tells the help window where it was.
    void askAt(const peg::PegPoint& point);
    void draw() override;
    // No frame is drawn: the help window fills the whole dialog.
    void initClient() override { client_ = real_; }
    peg::PegThing* remove(peg::PegThing* child, bool draw = true) override;

    static CUIFContextHelpDialog* openDialog();
    // The page name of the last lookup.
    static const char* pageName();

private:
    // The help id of the deepest widget under the point beneath the help, or the default page.
    std::string pageAt(const peg::PegPoint& point) const;

    bool modal_ = false;
    IUIFWinContextHelp* help_;
    // The decks' card changes up to the last draw.
    uint64_t cardsSeen_;
    // Where the page shown was asked for.
    bool asked_ = false;
    peg::PegPoint askedAt_{};
};

// Closes the open context help, if any.
void closeContextHelp();

}  // namespace UIF
