#include "uickelto2/uikelto2screen.h"

#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uuii/iuuimgr.h"

namespace UICKelto2 {

peg::PegThing* screenRoot() {
    if (UUII::IUUIMGR* host = UUII::getUuiThreadOwner()) {
        if (peg::PegThing* root = host->getWindowManager()->rootWindow()) return root;
    }
    return peg::getPresentationManager();
}

}  // namespace UICKelto2
