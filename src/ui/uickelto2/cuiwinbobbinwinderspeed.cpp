#include "uickelto2/cuiwinbobbinwinderspeed.h"

#include "uickelto2/uikelto2looks.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisualaspect.h"

namespace UICKelto2 {

UIF::CUIFPanel* CUIWinBobbinWinderSpeed::createRootWidget() {
    auto* root = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
    root->addStatus(kContainer);
    look(root, 0, UIF::CUIFVisualAspect::kFrameNone);
    return root;
}

}  // namespace UICKelto2
