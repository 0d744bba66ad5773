// fuzz-deps: uicsew fsawin32 thm thmi msgi framework ossi osswin32 platform
// The sewing screen's history of the patterns last sewn, "sewhistory.bin", on arbitrary bytes, as a
// host's CCmdFSAWriteFile leaves it in the working folder: the history reads it on the screen's
// thread, every entry is shown (its thumbnail and caption), filtered and chosen, its settings sent
// again, and a pattern is added, which writes the file anew; the file written is read back into a
// history of its own, entry for entry.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelhistory.h"
#include "workingfolder.h"
#include "workerthread.h"

namespace {

using UICSew::CUICSewModelHistory;

struct Setup : fuzzsupport::FileAccess, fuzzsupport::Framework {
    Setup() : FileAccess("sewhistory"), worker("UI") {}
    fuzzsupport::WorkerThread worker;
};

MMU::CRcPtr<PARI::CParameter> parameter(int32_t id, PARI::CVariant* value) {
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value));
}

// A history of the file as it is, with the capacity of the shipped data.
CUICSewModelHistory* history(UICSew::CUICSewControl& control) {
    auto* made = new CUICSewModelHistory(&control);
    made->retain();
    made->setCapacity(24);
    (void)made->maximum();
    return made;
}

std::vector<int32_t> idsOf(const CUICSewModelHistory& h) {
    std::vector<int32_t> ids;
    for (const CUICSewModelHistory::CHistoryItem* entry : h.entries()) ids.push_back(entry->objectId);
    return ids;
}

void use(UICSew::CUICSewControl& control) {
    CUICSewModelHistory* h = history(control);
    for (CUICSewModelHistory::CHistoryItem* entry : h->entries()) {
        (void)entry->bitmap();
        (void)entry->textProvider();
    }
    h->updateFilter(parameter(CUICSewModelHistory::kHasSidewayMotion, new PARI::CVariant(false)));
    h->updateFilter(MMU::CRcPtr<PARI::CParameter>());
    if (!h->entries().empty()) {
        PCC::NodePtr same(new PCC::CCatalogEntry("same", nullptr));
        same->setProperty(parameter(CUICSewModelHistory::kPersistentObjectId,
                                    new PARI::CVariant(int32_t{h->entries().back()->objectId})));
        h->selectByNode(same);
        h->setValue(static_cast<float>(h->entries().size() - 1));
        h->applyHistoryValues();
    }
    PCC::NodePtr added(new PCC::CCatalogEntry("added", nullptr));
    added->setProperty(parameter(CUICSewModelHistory::kPersistentObjectId, new PARI::CVariant(int32_t{77})));
    h->addEntry(added);
    const std::vector<int32_t> written = idsOf(*h);
    h->release();
    // What the history saves, it loads again.
    CUICSewModelHistory* back = history(control);
    if (idsOf(*back) != written) std::abort();
    back->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    setup.folder.write(CUICSewModelHistory::kFileName, data, size);
    setup.worker.onThread([] {
        UICSew::CUICSewControl control;
        use(control);
    });
    return 0;
}
