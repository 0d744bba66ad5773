#pragma once
// The small windows' dialogs: a root widget shown in a new dialog over the
// presentation manager, and taken away through the root's deferred destroy.
namespace UIF {
class CUIFPanel;
}

namespace UICUtil {

// Non-modal; false (the root deleted) without a presentation manager.
bool openDialog(UIF::CUIFPanel* root);
// Modal: returns when the dialog has closed; false (the root deleted) without one.
bool showDialog(UIF::CUIFPanel* root);
void closeDialog(UIF::CUIFPanel* root);

}  // namespace UICUtil
