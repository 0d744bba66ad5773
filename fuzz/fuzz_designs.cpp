// fuzz-deps: uiceby uepexp sddwin32 fsawin32 ossi osswin32 peg
// The design files a user's card offers, read as the design browser reads them:
// the bytes are an EXP or DST file with its INF colour companion in the card's
// folder EBY_PC_CARD; the card's listing reads the companion into the entry,
// and every design entry is loaded into a combined design of its own and drawn
// as its thumbnail (the browser's path for an entry without a stored picture).
// The input: byte 0 chooses the file ('D' a DST file, any other an EXP file),
// bytes 1 and 2 the companion's length (least significant first; 0 writes
// none), then the companion's bytes, then the design's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "peg/l32screen.h"
#include "peg/pegkit.h"
#include "sddwin32/cwin32devicereader.h"
#include "uepexp/cuepexpmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "cardanswers.h"
#include "workingfolder.h"

namespace {

constexpr const char* kCard = "EBY_PC_CARD";

struct Setup : fuzzsupport::FileAccess {
    Setup() : FileAccess("designs"), screen(peg::PegRectangle::sized(0, 0, 800, 480)) {
        peg::setPegScreen(&screen);
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
    }
    peg::L32Screen screen;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    setup.folder.emptyFolder(kCard);
    if (size < 3) return 0;
    const bool dst = data[0] == 'D';
    const size_t companion = std::min<size_t>(data[1] | (size_t{data[2]} << 8), size - 3);
    if (companion > 0) setup.folder.write(std::string(kCard) + "/design.inf", data + 3, companion);
    setup.folder.write(std::string(kCard) + (dst ? "/design.dst" : "/design.exp"), data + 3 + companion,
                       size - 3 - companion);

    const fuzzsupport::CardListing card(kCard);
    if (card.folder.isNull()) return 0;
    UICEby::CUICEbyCombinedDesign browser;
    for (const PCC::NodePtr& entry : card.entries) {
        const SDDI::ReaderPtr reader(new SDDWin32::CWin32DeviceReader(kCard, entry));
        browser.createFileThumbnail(reader, entry, 0, 0, false);
    }
    return 0;
}
