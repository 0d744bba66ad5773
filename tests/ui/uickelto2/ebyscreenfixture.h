#pragma once
// Run mode "Embroidery" on the headless kit with the embroidery screen's pictures, and the
// embroidery screen's tree found by its rows' names.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegthing.h"
#include "pictures.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "support/uiparameters.h"
#include "uiceby/cuicebycontrol.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"

namespace uickelto2_tests {

// A widget's row of its card table.
struct CardRow {
    const char* name;
    int32_t kind;
    int16_t x, y, w, h;
    const char* look;
    const char* help;  // null: none
    bool status;
    int32_t value;
};

// Run mode "Embroidery" on the kit with the embroidery screen's pictures.
class EbyScreen : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        showPictures({TQX_UI_TABLES_DIR "/ebypictures.csv"});
        ASSERT_TRUE(enter(1, 0));
        onUi([this] { app_->embroideryApp()->showMainWindow(1, 0); });
    }
    void onUi(testsupport::FunctionRef fn) {
        ShellFixture::onUi(fn);
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    UICKelto2::CUIWinEmbroidery* window() { return app_->embroideryApp()->mainWindow(); }
    UIF::CUIFWidget* named(const std::string& name) { return window()->widgetNamed(name.c_str()); }
    UIF::CUIFCardDeck* deck(const std::string& name) { return dynamic_cast<UIF::CUIFCardDeck*>(named(name)); }
    UIF::CUIFWidget* shownCard(const std::string& name) {
        UIF::CUIFCardDeck* d = deck(name);
        return d != nullptr && d->currentCard() != nullptr ? d->currentCard()->widget() : nullptr;
    }
    int32_t shownIndex(const std::string& name) {
        UIF::CUIFCardDeck* d = deck(name);
        UIF::CUIFWidget* shown = shownCard(name);
        for (size_t i = 0; d != nullptr && i < d->cards().size(); ++i)
            if (d->cards()[i]->widget() == shown) return static_cast<int32_t>(i);
        return -1;
    }
    // The work deck on the card of the control's view.
    void showView(int32_t view) {
        onUi([&] { app_->embroideryApp()->getControl()->setValue(static_cast<float>(view)); });
    }
    // Announces parameter N with its default, limits and value, as its owner would.
    void announce(int32_t id, float defaultValue, float minimum, float maximum, float value) {
        testsupport::publishAndSettle(
            threads_, ui_, kit_,
            testsupport::announcedParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                            new PARI::CVariant(minimum), new PARI::CVariant(maximum),
                                            new PARI::CVariant(defaultValue)));
    }
    // The knob's stack and the units per rotation of its top item (0 without one).
    std::pair<size_t, float> knob(int32_t which) {
        UICUtil::CUIManualIncrementEncoder* e = which == 1 ? app_->encoder1() : app_->encoder2();
        return {e->stackSize(), e->top() != nullptr ? e->top()->unitsPerRotation() : 0.0f};
    }
    // Each row's widget found by name: kind, geometry, look, help id, card value and status
    // 0x8000.
    void expectRows(const std::vector<CardRow>& rows);
    // A click in the middle of the widget, which must lie on screen.
    void click(UIF::CUIFWidget* widget) {
        ASSERT_NE(widget, nullptr);
        const peg::PegRectangle r = widget->realRect();
        onUi([&] { kit_.click((r.left + r.right) / 2, (r.top + r.bottom) / 2); });
    }

    testsupport::UiKit kit_;
};

// The look's state-0, -2 and -6 aspects as a probe of the same size gets them.
inline bool hasLook(UIF::CUIFWidget* widget, const char* look) {
    const int32_t index = UICKelto2::CUIWinEmbroidery::lookIndex(look);
    if (index < 0) return false;
    UIF::CUIFPanel probe(0, 0, widget->width(), widget->height(), 0, 0);
    UICKelto2::CUIWinEmbroidery::applyLook(&probe, index);
    for (int32_t state : {0, 2, 6}) {
        UIF::CUIFVisualAspect* mine = widget->findVisualAspect(state);
        UIF::CUIFVisualAspect* theirs = probe.findVisualAspect(state);
        if ((mine == nullptr) != (theirs == nullptr)) return false;
        if (mine == nullptr) continue;
        if (mine->frameKind() != theirs->frameKind()) return false;
        const auto provider = [](UIF::CUIFBitmapDescriptor* b) { return b != nullptr ? b->provider() : nullptr; };
        if (provider(mine->bitmapIfAny()) != provider(theirs->bitmapIfAny())) return false;
        if (provider(mine->iconIfAny()) != provider(theirs->iconIfAny())) return false;
        if ((mine->textIfAny() == nullptr) != (theirs->textIfAny() == nullptr)) return false;
    }
    return true;
}

inline void EbyScreen::expectRows(const std::vector<CardRow>& rows) {
    for (const CardRow& r : rows) {
        UIF::CUIFWidget* w = named(r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->widgetKind(), r.kind) << r.name;
        EXPECT_EQ(w->position().x, r.x) << r.name;
        EXPECT_EQ(w->position().y, r.y) << r.name;
        EXPECT_EQ(w->width(), r.w) << r.name;
        EXPECT_EQ(w->height(), r.h) << r.name;
        EXPECT_TRUE(hasLook(w, r.look)) << r.name << " " << r.look;
        EXPECT_STREQ(w->helpId(), r.help) << r.name;
        EXPECT_EQ((w->status() & 0x8000) != 0, r.status) << r.name;
        EXPECT_EQ(w->value(), static_cast<float>(r.value)) << r.name;
    }
}

}  // namespace uickelto2_tests
