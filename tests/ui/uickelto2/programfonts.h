#pragma once
// The program's own font files, as the application loads them from its data folder, for the
// tests that draw or measure with them instead of the kit's fallback font.
#include <filesystem>
#include <string>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "support/tempdir.h"
#include "uickelto2/cng2fonts.h"

namespace uickelto2_tests {

// Copies the generated font files into the folder's AppData.
inline void copyProgramFonts(const testsupport::TempDir& dir) {
    std::filesystem::create_directories(dir.file("AppData"));
    for (const char* font : {"ui_font_small.bin", "ui_font_medium.bin", "ui_font_default.bin", "ui_font_bold.bin",
                             "ui_font_default_japanese.bin"})
        std::filesystem::copy_file(std::string(TQX_GENERATED_APPDATA "/") + font,
                                   dir.file(std::string("AppData/") + font));
}

// While it lives, the UI draws in the program's fonts. The fonts are read once for the process,
// so it reads them at once (before a screen is built) and lets them go at the end, after which
// the next test reads them again as it would have.
class ProgramFonts {
public:
    ProgramFonts() {
        UICKelto2::CNG2Fonts::unloadFonts();
        copyProgramFonts(dir_);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        UICKelto2::CNG2Fonts().font(1);
        FSAI::IAbstractFactory::deleteInstance();
    }
    ~ProgramFonts() { UICKelto2::CNG2Fonts::unloadFonts(); }
    ProgramFonts(const ProgramFonts&) = delete;
    ProgramFonts& operator=(const ProgramFonts&) = delete;

private:
    testsupport::TempDir dir_;
};

}  // namespace uickelto2_tests
