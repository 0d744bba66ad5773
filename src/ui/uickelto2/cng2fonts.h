#pragma once
// The UI's fonts from their files, by number: 0 the compiled-in 13-pixel font, 1 small, 2 medium,
// 3 default, 4 to 6 bold, any other the default font. A font whose file did not load gives the
// small font, and without that the kit's system font. The files are read on first use, once for
// the process; the Japanese file's pages are chained behind each of the four fonts.
#include <cstdint>

#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

class CNG2Fonts : public UIF::IUIFFontProvider {
public:
    const peg::PegFont* font(int32_t number) override;

    // Frees the fonts read so far; the next use reads the files again.
    static void unloadFonts();
};

}  // namespace UICKelto2
