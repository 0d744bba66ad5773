// fuzz-deps: uiceby uepexp sddwin32 fsawin32 thm thmi msgi framework ossi osswin32 platform peg
// The edits of a design loaded from the user's card, as the embroidery screen
// makes them: the bytes are an EXP or DST file in the card's folder
// EBY_PC_CARD, loaded into the combination, then edited by the
// transformations of the edit screen (move, rotate, scale, mirror and the
// others of CUICEbyCombinedDesign::applyTransformation, kinds 0 to 22) on the whole
// combination and on the design, the colours resequenced, and the result
// saved as a new EXP file on the card.
// The input: byte 0 chooses the file ('D' a DST file, any other an EXP file),
// byte 1 the number of edits (below 16), then five bytes per edit (the kind,
// then a and b as 16-bit values in quarters, least significant first), then
// the design's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pcc/ccatalogentry.h"
#include "peg/l32screen.h"
#include "peg/pegkit.h"
#include "sddwin32/cwin32devicereader.h"
#include "sddwin32/cwin32devicewriter.h"
#include "uepexp/cuepexpmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "cardanswers.h"
#include "workingfolder.h"
#include "workerthread.h"

namespace {

constexpr const char* kCard = "EBY_PC_CARD";
constexpr size_t kEditBytes = 5;

struct Setup : fuzzsupport::FileAccess, fuzzsupport::Framework {
    Setup() : FileAccess("designedits"), screen(peg::PegRectangle::sized(0, 0, 800, 480)), worker("UIF") {
        peg::setPegScreen(&screen);
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
    }
    peg::L32Screen screen;
    fuzzsupport::WorkerThread worker;
};

float quarters(const uint8_t* at) { return static_cast<float>(static_cast<int16_t>(at[0] | (at[1] << 8))) / 4.0f; }

// The edits on the screen's thread.
void edit(const uint8_t* data, size_t edits, const PCC::FolderPtr& folder, const PCC::NodePtr& entry) {
    UICEby::CUICEbyCombinedDesign screen;
    if (!screen.isStarted()) return;
    const SDDI::ReaderPtr reader(new SDDWin32::CWin32DeviceReader(kCard, entry));
    if (screen.loadDesign(true, reader, entry, 0) != nullptr) {
        for (size_t i = 0; i < edits; ++i) {
            const uint8_t* edit = data + 2 + i * kEditBytes;
            // The high bit of the kind edits the design, else the whole combination.
            screen.selectDesign((edit[0] & 0x80) != 0 ? 0 : UICEby::CUICEbyCombinedDesign::kWholeCombination);
            screen.applyTransformation(edit[0] % 0x80 % 23, quarters(edit + 1), quarters(edit + 3));
        }
        screen.resequenceColorLayers();
        const PCC::NodePtr saved(new PCC::CCatalogEntry("SAVED.EXP", folder.get()));
        screen.saveDesign(SDDI::WriterPtr(new SDDWin32::CWin32DeviceWriter(kCard, saved)));
    }
    screen.removeAllDesigns();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    setup.folder.emptyFolder(kCard);
    if (size < 2) return 0;
    const bool dst = data[0] == 'D';
    const size_t edits = data[1] % 16;
    if (size < 2 + edits * kEditBytes) return 0;
    const uint8_t* design = data + 2 + edits * kEditBytes;
    setup.folder.write(std::string(kCard) + (dst ? "/design.dst" : "/design.exp"), design,
                       size - 2 - edits * kEditBytes);

    const fuzzsupport::CardListing card(kCard);
    if (card.entries.empty()) return 0;
    setup.worker.onThread([&] { edit(data, edits, card.folder, card.entries.front()); });
    return 0;
}
