#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "peg/pegconstants.h"
#include "peg/pegrecords.h"
#include "support/uikit.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapprovider.h"

namespace uickelto2_tests {

namespace {

using UICKelto2::TableField;
using UICKelto2::TableForm;
using UICKelto2::TableNodeSetting;
using UICKelto2::TableSetting;
using UICKelto2::TableTarget;
using UICKelto2::TableWidgetKind;

// Every widget is built with these style bits, so that clearing the style shows.
constexpr int32_t kBaseStyle = 0x0100;

// A value no widget starts with, in the row's form.
TableNodeSetting probeOf(const TableSetting& row) {
    TableNodeSetting s{row.field, UICKelto2::TableModel::kNone, 1, 3.5f, 0, "probe"};
    switch (row.form) {
        case TableForm::kWhole:
        case TableForm::kTicks:
            s.whole = 7;
            break;
        case TableForm::kCount:
            s.whole = 3;
            break;
        case TableForm::kBits:
            s.whole = 0x0200;
            break;
        case TableForm::kRange:
            s.number = 2, s.number2 = 4;
            break;
        default:
            break;
    }
    // An option a list has not, a value button that does not wrap.
    if (row.field == TableField::kListOption) s.whole = 0x0004;
    if (row.field == TableField::kWrap) s.whole = 0;
    // An amount that a step from the model's start of 1 and a select of it reach apart.
    if (row.field == TableField::kSelect || row.field == TableField::kStep) s.number = 0.5f;
    // A page as the panel names it.
    if (row.field == TableField::kPage) s.text = "probe.htm";
    return s;
}

// The widget kind of the first kind the row takes; a deck to clear a status, which it is made with;
// an HTML panel for history buttons, the one kind the builder binds them on (a list's become
// scroll actions of its buttons).
TableWidgetKind kindOf(const TableSetting& row) {
    if (row.field == TableField::kClearStatus) return TableWidgetKind::kCardDeck;
    if (row.field == TableField::kBack || row.field == TableField::kForward) return TableWidgetKind::kHtmlPanel;
    for (unsigned k = 0; k < UICKelto2::kTableKindCount; ++k)
        if ((row.kinds & (1u << k)) != 0) return static_cast<TableWidgetKind>(k);
    return TableWidgetKind::kPanel;
}

bool takesValueModel(TableWidgetKind kind) { return (UICKelto2::tableKindBit(kind) & UICKelto2::kOnValueModel) != 0; }

// A widget of one table row built by the builder, with the probe setting or without it, in the tree
// it stands in once built: an HTML panel with two buttons (nodes 1 and 2) and a page of its own.
struct Built {
    Built(TableWidgetKind kind, const TableNodeSetting* probe) {
        settings.push_back({TableField::kPegStyle, UICKelto2::TableModel::kNone, kBaseStyle, 0, 0, nullptr});
        const bool html = kind == TableWidgetKind::kHtmlPanel;
        if (html) settings.push_back({TableField::kPage, UICKelto2::TableModel::kNone, 0, 0, 0, "start.htm"});
        if (probe != nullptr) {
            std::erase_if(settings, [probe](const TableNodeSetting& b) { return b.field == probe->field; });
            settings.push_back(*probe);
            std::sort(settings.begin(), settings.end(),
                      [](const TableNodeSetting& a, const TableNodeSetting& b) { return a.field < b.field; });
        }
        nodes.push_back(node(-1, kind, settings.data(), static_cast<uint16_t>(settings.size())));
        if (html)
            for (int i = 0; i < 2; ++i) nodes.push_back(node(0, TableWidgetKind::kActionButton, nullptr, 0));
        UICKelto2::TableSet tables{};
        tables.nodes = nodes.data();
        tables.nodeCount = static_cast<uint16_t>(nodes.size());
        if (takesValueModel(kind)) {
            value = new UIF::CUIFDefaultValueModel(1);
            value->retain();
            value->setMaximum(5);
            value->setDefaultValue(2);
        }
        enable = new UIF::CUIFDefaultPresentationModel();
        enable->retain();
        for (int32_t i = 0; i < tables.nodeCount; ++i) {
            UIF::CUIFWidget* made = UICKelto2::makeTableWidget(tables, i, i == 0 ? value : nullptr);
            UICKelto2::applyTableSettings(nodes[static_cast<size_t>(i)], made, i == 0 ? enable : nullptr);
            if (i > 0) UICKelto2::attachTableChild(tree.front(), made);
            tree.push_back(made);
        }
        UICKelto2::openTablePages(tables, tree);
        widget.reset(tree.front());
        target.widget = widget.get();
        target.deck = dynamic_cast<UIF::CUIFCardDeck*>(widget.get());
        target.valueButton = dynamic_cast<UIF::CUIFValueButton*>(widget.get());
        target.clickable = dynamic_cast<UIF::CUIFClickable*>(widget.get());
        target.list = dynamic_cast<UIF::CUIFList*>(widget.get());
        target.barGraph = dynamic_cast<UIF::CUIFBarGraph*>(widget.get());
        target.enable = enable;
    }
    ~Built() {
        widget.reset();
        if (value != nullptr) value->release();
        enable->release();
    }
    Built(const Built&) = delete;
    Built& operator=(const Built&) = delete;

    static UICKelto2::TableNode node(int16_t parent, TableWidgetKind kind, const TableNodeSetting* settings,
                                     uint16_t count) {
        return {parent, kind, "", 0, 0, 120, 40, UICKelto2::TableModel::kNone, 0, -1, 0, 0, settings, count};
    }

    std::vector<TableNodeSetting> settings;
    std::vector<UICKelto2::TableNode> nodes;
    std::vector<UIF::CUIFWidget*> tree;  // by node; the first owns the others
    UIF::CUIFDefaultValueModel* value = nullptr;
    UIF::CUIFPresentationModel* enable = nullptr;
    std::unique_ptr<UIF::CUIFWidget> widget;
    TableTarget target;
};

// A bar graph's colours as the readers draw it: a blue bar, a red marker at the value and a green
// one at the default.
constexpr peg::PegColour kBarColour = 0x0000FF;
constexpr peg::PegColour kValueMarkerColour = 0xFF0000;
constexpr peg::PegColour kDefaultMarkerColour = 0x00FF00;

// The headless display the readers show widgets on, and the bitmaps of a bar graph's markers.
struct ReaderScreen {
    ReaderScreen() {
        kit.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        UIF::CUIFWidget::flushInvalidArea();  // nothing of an earlier test stays pending
    }

    ~ReaderScreen() {
        valueMarker->release();
        defaultMarker->release();
    }
    ReaderScreen(const ReaderScreen&) = delete;
    ReaderScreen& operator=(const ReaderScreen&) = delete;

    // A square of one colour, held by the screen.
    struct Marker : UIF::IUIFBitmapProvider {
        explicit Marker(peg::PegColour colour) : pixels(16, colour) {
            record.width = record.height = 4;
            record.pixels = reinterpret_cast<uint8_t*>(pixels.data());
            retain();
        }
        peg::PegBitmap* pegBitmap() override { return &record; }
        std::vector<peg::PegColour> pixels;
        peg::PegBitmap record;
    };

    testsupport::UiKit kit;
    Marker* valueMarker = new Marker(kValueMarkerColour);
    Marker* defaultMarker = new Marker(kDefaultMarkerColour);
};

// The kit a reader reads a widget's effect through, as `ui`: the widget shown on the headless
// display and taken off again when the read ends.
class ReaderKit {
public:
    static constexpr peg::PegColour kBar = kBarColour;
    static constexpr peg::PegColour kValueMarker = kValueMarkerColour;

    ReaderKit(ReaderScreen& screen, const std::vector<UIF::CUIFWidget*>& tree) : screen_(screen), tree_(tree) {}
    ~ReaderKit() {
        if (shown_ != nullptr) screen_.kit.manager().remove(shown_, true);
        screen_.kit.settle();
        if (holder_ != nullptr) {
            holder_->remove(tree_.front(), false);
            delete holder_;
        }
    }
    ReaderKit(const ReaderKit&) = delete;
    ReaderKit& operator=(const ReaderKit&) = delete;

    void show(UIF::CUIFWidget* widget) {
        if (shown_ != nullptr) return;
        shown_ = widget;
        screen_.kit.manager().add(widget, true);
        screen_.kit.settle();
    }

    // A press and release in the middle of the shown widget, as pointer messages.
    void press(UIF::CUIFWidget* widget) {
        show(widget);
        const peg::PegRectangle r = widget->realRect();
        screen_.kit.press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        screen_.kit.release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // A deck's stepping over kit ticks once shown: the ticks to its first step (0: none within
    // kLimit), and whether, a step after reaching its last value, it starts over at its first.
    struct Steps {
        int32_t ticks = 0;
        bool startsOver = false;
    };
    Steps autoSteps(UIF::CUIFCardDeck* deck) {
        static constexpr int32_t kLimit = 100;
        show(deck);
        UIF::CUIFValueModel* model = deck->model();
        const float first = model->value();
        Steps steps;
        for (; model->value() == first && steps.ticks < kLimit; ++steps.ticks) tick();
        if (model->value() == first) return {};
        for (int32_t i = 0; model->value() < model->maximum() && i < kLimit; ++i) tick();
        for (int32_t i = 0; i < steps.ticks; ++i) tick();
        steps.startsOver = model->value() == model->minimum();
        return steps;
    }

    // The drawing of a shown bar graph at the value, on a white ground in the readers' colours.
    struct Drawing {
        std::vector<peg::PegColour> pixels;
        bool has(peg::PegColour colour) const {
            return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
        }
        bool operator==(const Drawing&) const = default;
    };
    Drawing drawn(UIF::CUIFBarGraph* graph, float value) {
        if (shown_ == nullptr) {
            graph->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
            UIF::CUIFVisualAspect* active = graph->visualAspect(2);
            active->frameKind() = UIF::CUIFVisualAspect::kFrameNone;
            active->frameColor().setPacked(kBar);
            active->fillColor().setPacked(kBar);
            active->icon()->setBitmap(screen_.valueMarker, UIF::CUIFAlignment(1, 0, 1, 0, 1));
            active->bitmap()->setBitmap(screen_.defaultMarker, UIF::CUIFAlignment(1, 0, 1, 0, 1));
        }
        show(graph);
        graph->model()->setValue(value);
        screen_.kit.settle();
        Drawing drawing;
        const peg::PegRectangle r = graph->realRect();
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x)
                drawing.pixels.push_back(screen_.kit.screen().scanLines()[y][x]);
        return drawing;
    }

    // The id (1 to 15) of the widget beside a shown bar graph that moves with its value, 0 none.
    int32_t movedMarker(UIF::CUIFBarGraph* graph) {
        holder_ = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
        std::vector<UIF::CUIFWidget*> markers;
        for (int16_t id = 1; id <= 15; ++id) {
            markers.push_back(new UIF::CUIFPanel(static_cast<int16_t>(200 + 20 * id), 100, 10, 10, id, 0));
            holder_->add(markers.back(), false);
        }
        holder_->add(graph, false);
        show(holder_);
        std::vector<peg::PegRectangle> before;
        for (UIF::CUIFWidget* marker : markers) before.push_back(marker->realRect());
        graph->model()->setValue(graph->model()->maximum());
        for (size_t i = 0; i < markers.size(); ++i)
            if (markers[i]->realRect() != before[i]) return markers[i]->id();
        return 0;
    }

    // The node of the tree whose click goes back (or forward) in the history of an HTML panel that
    // opened a second page, -1 none.
    int32_t historyButton(UIF::CUIFWidget* widget, bool back) {
        auto* panel = dynamic_cast<UIF::CUIFHTMLPanel*>(widget);
        panel->openPage("next.htm", true);
        if (!back) panel->goBack();
        const std::string from = panel->page();
        for (size_t i = 0; i < tree_.size(); ++i) {
            if (auto* button = dynamic_cast<UIF::CUIFClickable*>(tree_[i])) button->click(0);
            if (panel->page() != from) return static_cast<int32_t>(i);
        }
        return -1;
    }

private:
    void tick() { screen_.kit.ticks(1); }

    ReaderScreen& screen_;
    const std::vector<UIF::CUIFWidget*>& tree_;
    UIF::CUIFWidget* shown_ = nullptr;
    UIF::CUIFPanel* holder_ = nullptr;  // of a bar graph's markers
};

// Whether what a reader gave back is the setting `s` in its form.
bool shows(bool got, const TableNodeSetting& s, TableForm) { return got == (s.whole != 0); }
bool shows(const char* got, const TableNodeSetting& s, TableForm) {
    return got != nullptr && std::strcmp(got, s.text) == 0;
}
bool shows(std::pair<float, float> got, const TableNodeSetting& s, TableForm) {
    return got == std::pair(s.number, s.number2);
}
bool shows(UIF::CUIFPresentationModel* got, const TableNodeSetting&, TableForm, UIF::CUIFPresentationModel* enable) {
    return got == enable;
}
template <class Number>
bool shows(Number got, const TableNodeSetting& s, TableForm form) {
    if (form == TableForm::kBits) return (static_cast<int32_t>(got) & s.whole) == s.whole;
    if (form == TableForm::kNumber) return static_cast<float>(got) == s.number;
    return static_cast<float>(got) == static_cast<float>(s.whole);
}

template <class Got>
bool showsAny(const Got& got, const TableNodeSetting& s, const TableSetting& row, const TableTarget& w) {
    if constexpr (std::is_convertible_v<Got, UIF::CUIFPresentationModel*>)
        return shows(static_cast<UIF::CUIFPresentationModel*>(got), s, row.form, w.enable);
    else
        return shows(got, s, row.form);
}

// A row's reader on the built widget: whether it shows the setting `s`. Every row has one.
struct Reader {
    const TableSetting* row;
    bool (*shows)(const TableNodeSetting& s, const TableTarget& w, ReaderKit& ui);
};

const Reader kReaders[] = {
#define TQX_TABLE_READER(field, word, kinds, required, form, stage, reader, ...)                          \
    {&UICKelto2::kTableSettings[static_cast<size_t>(TableField::field)],                                  \
     []([[maybe_unused]] const TableNodeSetting& s, [[maybe_unused]] const TableTarget& w,                \
        [[maybe_unused]] ReaderKit& ui) {                                                                 \
         const auto got = [&] { return reader; };                                                         \
         static_assert(!std::is_null_pointer_v<decltype(got())>, "a setting without a reader: " word);    \
         return showsAny(got(), s, UICKelto2::kTableSettings[static_cast<size_t>(TableField::field)], w); \
     }},
    TQX_TABLE_SETTINGS(TQX_TABLE_READER)
#undef TQX_TABLE_READER
};

}  // namespace

// Each setting, given to a widget of a kind that takes it, is read back from the built widget,
// and a widget built without it does not show it: a setter that fills another field, or none,
// fails here.
TEST(TableSettings, EverySettingIsReadBackFromTheBuiltWidget) {
    ASSERT_EQ(std::size(kReaders), std::size(UICKelto2::kTableSettings));
    ReaderScreen screen;
    for (const Reader& reader : kReaders) {
        const TableSetting& row = *reader.row;
        SCOPED_TRACE(row.word);
        const Built without(kindOf(row), nullptr);
        TableNodeSetting probe = probeOf(row);
        // The lowest status the widget starts with.
        if (row.field == TableField::kClearStatus) probe.whole = without.widget->status() & -without.widget->status();
        const Built with(kindOf(row), &probe);
        // Each read on the display alone.
        const auto readOn = [&](const Built& built) {
            ReaderKit ui(screen, built.tree);
            return reader.shows(probe, built.target, ui);
        };
        EXPECT_TRUE(readOn(with)) << "the setting is not read back";
        EXPECT_FALSE(readOn(without)) << "a widget without the setting shows it";
    }
}

// A widget given another setting its kind takes reads differently: a setter wired to another
// setting's effect is read back by that setting's reader too, and fails here.
TEST(TableSettings, NoOtherSettingOfTheKindIsReadAsTheSetting) {
    ReaderScreen screen;
    for (const Reader& reader : kReaders) {
        const TableSetting& row = *reader.row;
        const TableWidgetKind kind = kindOf(row);
        TableNodeSetting probe = probeOf(row);
        if (row.field == TableField::kClearStatus) {
            const Built without(kind, nullptr);
            probe.whole = without.widget->status() & -without.widget->status();
        }
        for (const TableSetting& other : UICKelto2::kTableSettings) {
            if (other.field == row.field || (other.kinds & UICKelto2::tableKindBit(kind)) == 0) continue;
            // A style of 0 clears the click on press too.
            if (row.field == TableField::kOnRelease && other.field == TableField::kStyleZero) continue;
            SCOPED_TRACE(std::string(row.word) + " against " + other.word);
            const TableNodeSetting otherProbe = probeOf(other);
            const Built built(kind, &otherProbe);
            ReaderKit ui(screen, built.tree);
            EXPECT_FALSE(reader.shows(probe, built.target, ui)) << "another setting is read as this one";
        }
    }
}

}  // namespace uickelto2_tests
