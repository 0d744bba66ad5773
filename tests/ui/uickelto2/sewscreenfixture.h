#pragma once
// Run mode "Sewing" on the headless kit with the UI's pictures: the shell, the sewing window and
// the whole screen against its reference image.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pictures.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsewing.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace uickelto2_tests {

inline const std::string kSewReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

class SewScreen : public ShellFixture {
protected:
    // The generator's pictures in place of the archives of a working folder.
    void SetUp() override {
        ShellFixture::SetUp();
        showPictures();
    }
    UICKelto2::CUIWinSewing* window() { return app_->sewingApp()->mainWindow(); }
    UIF::CUIFCardDeck* deck(const char* name) { return dynamic_cast<UIF::CUIFCardDeck*>(window()->widgetNamed(name)); }
    // Sewing entered and its window shown, as the run mode change ends; nothing drawn yet.
    bool showSewing() {
        if (!enter(0, 0)) return false;
        threads_.runOn(ui_, [this] { app_->sewingApp()->showMainWindow(0, 0); });
        threads_.drain();
        return true;
    }
    // Sewing shown and drawn, its panels' slides at their end.
    bool enterSewing() {
        if (!showSewing()) return false;
        flush();
        settle();
        return true;
    }
    // The slides of the shown panels run to their end (500 ms at most).
    void settle() {
        kit_.ticks(12);
        flush();
    }
    // What the UI host does after each message: the widgets' invalid area drawn.
    void flush() {
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    // The whole screen against the named reference image.
    ::testing::AssertionResult matches(const char* reference) {
        return testsupport::matchesReference(kSewReferences, reference, kit_.screen(), {0, 0, 799, 479});
    }

    testsupport::UiKit kit_;
};

}  // namespace uickelto2_tests
