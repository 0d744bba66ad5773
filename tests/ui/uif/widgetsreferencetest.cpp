/*
 * Builds small screens out of widgets, draws them on the test kit's screen and checks a rectangle
 * of the result against a named reference under one directory. The tests follow one path: make the
 * widgets and their models, hand the outermost widget to the kit, let the kit settle or tick, then
 * compare. Helpers supply what the widgets draw from: panels with a fill, pages and bitmaps held
 * in memory, and a value model that maps numbers to captions. Positions, colours and tick counts
 * are part of the expected picture, so changing one of them calls for a new reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/uikit.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifdialog.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// The directory is joined to the macro by literal concatenation, so TQX_SOURCE_DIR has to expand
// to a string literal, not to an expression.
const std::string kWidgetReferences = TQX_SOURCE_DIR "/tests/ui/uif/ref";

// Gives a panel its normal look, aspect 0. A frame of 0 stands for no frame: frame colour and
// frame kind are then left as the panel has them.
CUIFPanel* filledPanel(int16_t x, int16_t y, int16_t w, int16_t h, uint32_t fill, uint32_t frame = 0) {
    auto* panel = new CUIFPanel(x, y, w, h, 0, 0);
    panel->visualAspect(0)->fillColor().setPacked(fill);
    if (frame) {
        panel->visualAspect(0)->frameColor().setPacked(frame);
        panel->visualAspect(0)->frameKind() = CUIFVisualAspect::kFrameFlat;
    }
    return panel;
}

// Pages by name for the HTML panel.
class ReferencePages : public MemoryFactory {
public:
    // Keyed by the full page name with its extension, as openPage is asked for it: "w0209.htm",
    // not "w0209".
    std::map<std::string, std::string> pages;
    // The pointer returned points into the string held by the map, so an entry must not be changed
    // or erased while a panel may still read it. An unknown name gives nullptr.
    const char* openPage(const char* name) override {
        auto it = pages.find(name);
        return it == pages.end() ? nullptr : it->second.c_str();
    }
};

TEST(UifWidgetsReferenceTest, AnHtmlPageWithATableAndAnImage) {
    UifKit kit;
    ReferencePages factory;
    TestBitmap picture(60, 40, 0x3070C0);
    // Rows are 60 pixels long, so pixel (20, 10) is element 10 * 60 + 20 = 620. The square covers
    // 20 to 39 across and 10 to 29 down, the middle of the 60 by 40 picture.
    for (int32_t y = 10; y < 30; ++y)
        for (int32_t x = 20; x < 40; ++x) picture.pixels[static_cast<size_t>(y) * 60 + x] = 0xF0C020;
    // The empty type makes this a tagged stream, which openBitmap hands out; with a type set,
    // openBitmap would answer nullptr. The page below names the picture by a path, while the
    // factory holds it under this resource name.
    factory.resources["language::needle"] = {"", pegStreamOf(picture)};
    // White space before an item is skipped and cells follow one another, so the space between
    // two words stands at the end of the first element or cell, as the help pages have it.
    factory.pages["w0209.htm"] =
        "<html><body><p><b>Threading </b>the needle &amp; the bobbin</p>"
        "Raise the presser foot.<br>Turn the handwheel towards you.<br>"
        "<img src=\"pics/needle.png\"> <a href=\"w0210\">More about needles</a>"
        "<p><font color=red size=5>Caution </font><font size=2>small print</font></p>"
        "<table width=300 bgcolor=silver><tr><td width=50%>Width: </td><td>3.5 mm</td></tr>"
        "<tr><td>Length: </td><td>2.5 mm</td></tr></table>"
        "<ul><li>first step</li><li type=square>second step</li></ul></body></html>";
    CUIFPanel* outer = filledPanel(20, 20, 400, 300, 0xFFFFFF);
    kit.show(outer);
    // The page is set on a panel that is already on the screen, so the kit has to settle once more
    // before the picture is compared.
    outer->showHtmlPage("w0209");
    kit.settle();
    // The rectangle's corners are inclusive: 400 by 300 pixels from (20, 20) end at 419 and 319.
    EXPECT_TRUE(testsupport::matchesReference(kWidgetReferences, "uif-html-page", kit.screen(), {20, 20, 419, 319}));
}

// An entry of a list shown by its number.
class NumberedEntry : public CUIFDefaultPresentationModel {
public:
    // The entry takes its own reference to the text and gives it back in the destructor, so
    // textProvider can hand out the bare pointer for as long as the entry lives.
    explicit NumberedEntry(int32_t number) : text_(new CUIFSimpleTextProvider(std::to_string(number).c_str(), true)) {
        text_->retain();
    }
    ~NumberedEntry() override { text_->release(); }
    IUIFTextProvider* textProvider() override { return text_; }

private:
    CUIFSimpleTextProvider* text_;
};

// Entries 0 to 9, each shown by its number.
class NumberedEntries : public CUIFDefaultValueModel {
public:
    // An entry's index in the vector is its value, which modelForValue relies on; the maximum of 9
    // has to stay in step with the loop and with the range checked there.
    NumberedEntries() {
        setMaximum(9);
        for (int32_t v = 0; v <= 9; ++v) {
            entries_.push_back(new NumberedEntry(v));
            entries_.back()->retain();
        }
    }
    ~NumberedEntries() override {
        for (CUIFPresentationModel* entry : entries_) entry->release();
    }
    // The value is cut to a whole number after the range check: 3.7 gives entry 3, while 9.5 and
    // -0.5 give nullptr. The caller gets no reference of its own, the entries belong to this
    // model.
    CUIFPresentationModel* modelForValue(float v) override {
        return v >= 0 && v <= 9 ? entries_[static_cast<size_t>(v)] : nullptr;
    }

private:
    std::vector<CUIFPresentationModel*> entries_;
};

TEST(UifWidgetsReferenceTest, AListPageWithScrollButtonsAndPageText) {
    UifKit kit;
    Held values(new NumberedEntries);
    // With four items to a step the pages start at 0, 4 and 8. Value 5 lies on the second, hence
    // the first index of 4 expected below.
    values->setValue(5);
    auto* list = new CUIFList(10, 10, 300, 160, values.get(), 0, 0);
    list->visualAspect(0)->fillColor().setPacked(0xE8E8E0);
    for (int16_t i = 0; i < 4; ++i) {
        // The items lie 70 apart and are 60 wide: 10, 80, 150 and 220, the last ending at 279
        // inside the 300 wide list.
        auto* item = new CUIFActionButton(static_cast<int16_t>(10 + i * 70), 10, 60, 60, 0, 0);
        item->visualAspect(0)->fillColor().setPacked(0xC0C8D0);
        item->visualAspect(0)->frameColor().setPacked(0x303030);
        item->visualAspect(0)->frameKind() = CUIFVisualAspect::kFrameRaised;
        // Aspect 2 is the look of an enabled, active model, so the entry that is current stands
        // out by its fill.
        item->visualAspect(2)->fillColor().setPacked(0xF0C040);
        item->visualAspect(2)->frameColor().setPacked(0x303030);
        item->visualAspect(2)->frameKind() = CUIFVisualAspect::kFrameRaised;
        for (int32_t state : {0, 2}) item->visualAspect(state)->caption()->color().setPacked(0x000000);
        list->addItem(item);
    }
    // Has to equal the number of items added above, as a step moves by a whole page.
    list->setItemsPerStep(4);
    auto* back = new CUIFActionButton(10, 90, 60, 50, new CUIFSimpleTextPresentationModel("<", true), 0, 0);
    auto* forward = new CUIFActionButton(230, 90, 60, 50, new CUIFSimpleTextPresentationModel(">", true), 0, 0);
    for (CUIFActionButton* button : {back, forward}) {
        // Both the enabled and the disabled look are set by hand; a disabled aspect derived from
        // the enabled one would have no fill.
        for (int32_t state : {0, 1}) {
            button->visualAspect(state)->fillColor().setPacked(state == 0 ? 0x90C090 : 0xD0D0D0);
            button->visualAspect(state)->caption()->color().setPacked(0x000000);
        }
        // The buttons become children of the list first; the two calls after the loop then tell
        // the list which of them goes back and which goes forward.
        list->add(button, false);
    }
    list->createBackItem(back);
    list->createForwardItem(forward);
    auto* page = new CUIFActionButton(90, 90, 120, 50, list->pageTextModel(), 0, 0);
    page->visualAspect(0)->caption()->color().setPacked(0x000080);
    list->add(page, false);
    kit.show(list);
    EXPECT_EQ(list->firstIndex(), 4);
    EXPECT_TRUE(testsupport::matchesReference(kWidgetReferences, "uif-list-page", kit.screen(), {10, 10, 309, 169}));
}

TEST(UifWidgetsReferenceTest, BarGraphsWithBarsAndMarkers) {
    UifKit kit;
    // This background is shown first, so the graphs lie over it. Its 320 by 140 pixels are just
    // the area compared at the end.
    kit.show(filledPanel(0, 0, 320, 140, 0xF0F0F0));
    auto bar = [&](int16_t x, int16_t y, int16_t w, int16_t h, float value, float def) {
        // The maximum of 100 lets the values be read as percentages of the graph's length: 60 on a
        // graph 200 wide is 120 pixels, before any frame.
        auto* model = new CUIFDefaultValueModel;
        model->setMaximum(100);
        model->setValue(value);
        model->setDefaultValue(def);
        auto* graph = new CUIFBarGraph(x, y, w, h, model, 0, 0);
        graph->visualAspect(0)->frameColor().setPacked(0x404040);
        graph->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
        graph->visualAspect(2)->fillColor().setPacked(0x3080E0);
        graph->visualAspect(2)->frameColor().setPacked(0xE08030);
        return graph;
    };
    kit.show(bar(10, 10, 200, 20, 60, 0));
    // The value 30 lies below the default 70, so a span that starts at the default has to run
    // backwards.
    CUIFBarGraph* spanning = bar(10, 40, 200, 20, 30, 70);
    spanning->setSpanFromDefault(true);
    kit.show(spanning);
    // The one graph here that is taller than wide, 30 by 110.
    kit.show(bar(230, 10, 30, 110, 40, 0));
    CUIFBarGraph* ellipse = bar(270, 80, 40, 40, 75, 0);
    ellipse->visualAspect(0)->frameKind() = CUIFVisualAspect::kFrameEllipse;
    kit.show(ellipse);
    // Marker bitmaps: the value (a triangle) over the default (a bar).
    TestBitmap value(9, 12, 0xFFFFFF);
    // The half width grows by one every three rows: row 0 sets x 4 alone, row 3 sets 3 to 5, and
    // row 11 sets 1 to 7, within the 9 columns.
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 4 - y / 3; x <= 4 + y / 3; ++x) value.pixels[static_cast<size_t>(y) * 9 + x] = 0xC02020;
    // The flag goes with the colour: together they keep the white corners around the triangle from
    // being drawn.
    value.record.flags = peg::kBitmapHasTransparentColour;
    value.record.transparentColour = 0xFFFFFF;
    TestBitmap marker(3, 16, 0x208020);
    // The providers keep bare pointers to the records, and these point into the pixel vectors, so
    // both bitmaps have to outlive the drawing.
    Held valueProvider(new FixedBitmap(&value.record));
    Held defaultProvider(new FixedBitmap(&marker.record));
    CUIFBarGraph* markers = bar(10, 80, 200, 20, 35, 80);
    // In aspect 2 the icon carries the marker of the value and the bitmap the marker of the
    // default.
    markers->visualAspect(2)->icon()->setBitmap(valueProvider.get(), CUIFAlignment(1, 0, 1, 0, 1));
    markers->visualAspect(2)->bitmap()->setBitmap(defaultProvider.get(), CUIFAlignment(1, 0, 1, 0, 1));
    markers->setDrawMode(true);
    kit.show(markers);
    EXPECT_TRUE(testsupport::matchesReference(kWidgetReferences, "uif-bar-graphs", kit.screen(), {0, 0, 319, 139}));
}

TEST(UifWidgetsReferenceTest, ACardDeckMidGlide) {
    UifKit kit;
    auto* deck = new CUIFCardDeck(0, 0, 320, 160, 0, 0);
    for (int32_t c = 0; c < 2; ++c) {
        CUIFPanel* card = filledPanel(0, 0, 320, 160, c == 0 ? 0xE0E8F0 : 0xF0E8E0);
        for (int16_t i = 0; i < 4; ++i) {
            // The first card's children stand at 10, 50, 90 and 130 near the top and differ in
            // their red byte (0x20, 0x40, 0x60, 0x80). The second's stand at 270, 240, 210 and 180
            // lower down, in one colour.
            CUIFPanel* child =
                c == 0 ? filledPanel(static_cast<int16_t>(10 + i * 40), 10, 30, 30, 0x2060A0 + 0x200000u * i, 0x000000)
                       : filledPanel(static_cast<int16_t>(270 - i * 30), 110, 30, 30, 0x2060A0, 0x000000);
            // Both cards use the ids 1 to 4, so a child of one card has its counterpart on the
            // other.
            child->setId(static_cast<uint16_t>(i + 1));
            card->add(child, false);
        }
        deck->addCard(card);
    }
    deck->setAutoStep(10);
    kit.show(deck);
    // The tick count fixes the moment compared; one tick more or less gives another picture.
    kit.ticks(4);  // four of ten glide steps
    EXPECT_TRUE(
        testsupport::matchesReference(kWidgetReferences, "uif-card-deck-glide", kit.screen(), {0, 0, 319, 159}));
}

TEST(UifWidgetsReferenceTest, ADialogOverAScreen) {
    UifKit kit;
    CUIFPanel* screen = filledPanel(0, 0, 800, 480, 0x406080);
    screen->add(filledPanel(20, 20, 200, 100, 0xC0C0C0, 0x000000), false);
    kit.show(screen);
    CUIFPanel* content = filledPanel(0, 0, 300, 150, 0xF0F0E0, 0x202020);
    auto* question =
        new CUIFActionButton(20, 20, 260, 50, new CUIFSimpleTextPresentationModel("Continue sewing?", true), 0, 0);
    question->visualAspect(0)->caption()->color().setPacked(0x000000);
    content->add(question, false);
    // The question's two answers side by side.
    for (const auto& [x, answer, fill] :
         {std::tuple{int16_t{40}, "OK", 0x90C090u}, {int16_t{160}, "Cancel", 0xC0A090u}}) {
        // The two keys cover 40 to 139 and 160 to 259 of the 300 wide content, which leaves 40
        // pixels at either side and 20 between them.
        auto* key = new CUIFActionButton(x, 90, 100, 40, new CUIFSimpleTextPresentationModel(answer, true), 0, 0);
        key->visualAspect(0)->fillColor().setPacked(fill);
        key->visualAspect(0)->frameKind() = CUIFVisualAspect::kFrameRaised;
        key->visualAspect(0)->caption()->color().setPacked(0x000000);
        content->add(key, false);
    }
    auto* dialog = new CUIFDialog(content);
    dialog->open(&kit.manager());
    kit.settle();
    // The screen loses its visible status once the dialog is open, yet the comparison takes in the
    // whole 800 by 480 pixels, so what shows around the dialog is checked too.
    EXPECT_FALSE(screen->hasStatus(peg::kStatusVisible));
    EXPECT_TRUE(testsupport::matchesReference(kWidgetReferences, "uif-dialog", kit.screen(), {0, 0, 799, 479}));
}

}  // namespace uif_tests
