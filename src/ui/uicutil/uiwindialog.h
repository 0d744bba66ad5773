#pragma once
// The small windows' dialogs: a root widget shown in a new dialog over the machine's screen
// (the window manager's root window), and taken away through the root's deferred destroy.
namespace peg {
class PegThing;
}
namespace UIF {
class CUIFPanel;
}

namespace UICUtil {

// The UI thread owner's root window, else the presentation manager; none without either.
peg::PegThing* dialogParent();
// Non-modal; false (the root deleted) without a parent.
bool openDialog(UIF::CUIFPanel* root);
// Modal: returns when the dialog has closed; false (the root deleted) without a parent.
bool showDialog(UIF::CUIFPanel* root);
void closeDialog(UIF::CUIFPanel* root);

}  // namespace UICUtil
