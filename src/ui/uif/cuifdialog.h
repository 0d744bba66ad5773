#pragma once
// One widget tree (the content) shown as a dialog above the current screen. Opening hides what
// is visible below; when the content goes, the dialog closes itself and the hidden things are
// shown again down to the next dialog layer, so nested dialogs restore one layer at a time.
#include <cstdint>

#include "peg/pegdialog.h"

namespace peg {
class PegPresentationManager;
}

namespace UIF {

class CUIFDialog : public peg::PegDialog {
public:
    explicit CUIFDialog(peg::PegThing* content);

    // Centres the dialog in the parent (the screen's root) and adds it there.
    void open(peg::PegThing* parent);
    // Opens the dialog covering the whole parent and runs it modally until its content is removed.
    int32_t show(peg::PegThing* parent);
    peg::PegThing* remove(peg::PegThing* child, bool draw = true) override;

    peg::PegThing* content() const { return content_; }
    bool isModal() const { return modal_; }

    // Hides what is visible in the parent unless its topmost thing keeps its siblings shown.
    static void hideBelow(peg::PegThing* parent);
    // Takes the dialog off its parent; from the top, shows the hidden things again down to and
    // including the next dialog layer.
    static peg::PegThing* takeOff(peg::PegThing* dialog, bool draw);
    // Closes a dialog whose content went: through the close message when modal, else at once.
    static void closeAfterContent(peg::PegThing* dialog, bool modal);

private:
    bool modal_ = false;
    peg::PegThing* content_;
};

}  // namespace UIF
