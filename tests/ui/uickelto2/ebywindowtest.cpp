#include <gtest/gtest.h>

#include "peg/pegthing.h"
#include "support/uikit.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uiceby/cuicebyapp.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffader.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifactioncb.h"

namespace uickelto2_tests {

using UICKelto2::CUIWinEmbroidery;

namespace {

// The embroidery base without its components: what the window needs of its owner.
class OwnerApp : public UICEby::CUICEbyApp {
public:
    OwnerApp() : CUICEbyApp(nullptr, "OwnerApp") {}
    const char* getName() override { return "OwnerApp"; }
};

// Counts its performances.
class Counted : public UIF::IUIFActionCB {
public:
    void perform(peg::PegThing*) override { ++count; }
    int32_t count = 0;
};

// Holds one reference for the test.
template <typename T>
class Held {
public:
    explicit Held(T* object) : object_(object) { object_->retain(); }
    ~Held() { object_->release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return object_; }
    T* get() const { return object_; }

private:
    T* object_;
};

UIF::CUIFPanel* filledPanel(int16_t x, int16_t y, int16_t w, int16_t h, uint32_t rgb) {
    auto* panel = new UIF::CUIFPanel(x, y, w, h, 0, 0);
    UIF::CUIFVisualAspect* a = panel->visualAspect(0);
    a->frameKind() = 1;
    a->fillColor().setPacked(rgb);
    return panel;
}

int32_t children(peg::PegThing& parent) {
    int32_t n = 0;
    for (peg::PegThing* c = parent.firstChild(); c != nullptr; c = c->nextSibling()) ++n;
    return n;
}

}  // namespace

class EbyWindow : public ::testing::Test {
protected:
    // The tree as the layout builder leaves it: the root panel stored and shown in the manager.
    UIF::CUIFPanel* showTree(UIF::CUIFPanel* root) {
        root->addStatus(0x8000);
        window_.setRootWidget(root);
        kit_.manager().add(root, true);
        flush();
        return root;
    }
    uint32_t at(int32_t x, int32_t y) { return kit_.screen().frameBuffer()[y * 800 + x]; }
    void flush() {
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    testsupport::UiKit kit_;
    OwnerApp owner_;
    CUIWinEmbroidery window_{&owner_};
};

TEST_F(EbyWindow, TheOwnerIsKeptAndAMissingOneIsFatal) {
    EXPECT_EQ(window_.owner(), &owner_);
    EXPECT_EQ(window_.rootWidget(), nullptr);
    EXPECT_DEATH(CUIWinEmbroidery(nullptr), "uickelto2/cuiwinembroidery");
}

TEST_F(EbyWindow, ReleasingWithoutATreeAndReleasingTwiceAreHarmless) {
    EXPECT_EQ(&window_.releaseWidgets(), &window_);
    EXPECT_EQ(window_.rootWidget(), nullptr);
    const int32_t before = children(kit_.manager());
    showTree(filledPanel(0, 0, 800, 480, 0xC02020));
    EXPECT_EQ(children(kit_.manager()), before + 1);
    EXPECT_EQ(&window_.releaseWidgets(), &window_);
    EXPECT_EQ(window_.rootWidget(), nullptr);
    EXPECT_EQ(children(kit_.manager()), before);
    window_.releaseWidgets();
    window_.close();
    EXPECT_EQ(children(kit_.manager()), before);
}

// The root's area is marked before the root goes, so the next paint draws what lies under it.
TEST_F(EbyWindow, TheAreaUnderAReleasedTreeIsRedrawnByTheNextPaint) {
    kit_.manager().add(filledPanel(0, 0, 800, 480, 0x20A040), true);
    UIF::CUIFPanel* root = showTree(filledPanel(100, 100, 200, 100, 0xC02020));
    root->add(filledPanel(20, 20, 50, 50, 0x2020C0), true);
    flush();
    ASSERT_EQ(at(150, 150) & 0xFFFFFFu, 0x2020C0u);
    ASSERT_EQ(at(250, 150) & 0xFFFFFFu, 0xC02020u);
    window_.releaseWidgets();
    flush();
    EXPECT_EQ(at(150, 150) & 0xFFFFFFu, 0x20A040u);
    EXPECT_EQ(at(250, 150) & 0xFFFFFFu, 0x20A040u);
}

// Releasing the tree in the middle of a slide, an auto-step and an auto-repeat press: the kit's
// timer runs on without reaching a widget of the tree, and the slide's end action never runs.
TEST_F(EbyWindow, ReleasingTheTreeStopsTheTimersOfItsWidgets) {
    Held inner(new UIF::CUIFDefaultValueModel(0.0f));
    Held repeated(new Counted);
    UIF::CUIFPanel* root = showTree(filledPanel(0, 0, 800, 480, 0xE0E0E0));
    // A deck on a fader model whose exit slide moves its card out over 500 ms.
    auto* faderModel = new UIF::CUIFFader::CModel(inner.get());
    auto* deck = new UIF::CUIFCardDeck(0, 0, 400, 240, faderModel, 0, 0);
    deck->model()->setMaximum(1.0f);
    UIF::CUIFPanel* card = filledPanel(0, 0, 400, 240, 0x3060C0);
    deck->addCard(card);
    deck->addCard(filledPanel(0, 0, 400, 240, 0xC06030));
    faderModel->registerExitFader(new UIF::CUIFFader(card, 1, 350, 0, 0, 500, nullptr, 2));
    root->add(deck, true);
    // A deck that steps through its cards every two ticks.
    auto* stepping = new UIF::CUIFCardDeck(400, 0, 100, 100, 0, 0);
    stepping->addCard(filledPanel(0, 0, 100, 100, 0x808080));
    stepping->addCard(filledPanel(0, 0, 100, 100, 0x404040));
    stepping->setAutoStep(2);
    root->add(stepping, true);
    // A button repeating its action while held.
    auto* button = new UIF::CUIFActionButton(600, 300, 100, 100, 0, 0);
    button->setRepeatMode(UIF::CUIFClickable::kRepeatAuto);
    button->addAction(repeated.get());
    root->add(button, true);
    flush();

    kit_.press(650, 350);
    kit_.ticks(12);
    const int32_t repeats = repeated->count;
    ASSERT_GT(repeats, 0);
    faderModel->setValue(1.0f);
    kit_.settle();
    kit_.ticks(2);
    ASSERT_TRUE(faderModel->exitFader()->isRunning());
    ASSERT_EQ(inner->value(), 0.0f);

    window_.releaseWidgets();
    kit_.ticks(30);
    kit_.release(650, 350);
    kit_.ticks(5);
    EXPECT_EQ(inner->value(), 0.0f);  // the slide ended without its end action
    EXPECT_EQ(repeated->count, repeats);
    EXPECT_EQ(window_.rootWidget(), nullptr);
}

}  // namespace uickelto2_tests
