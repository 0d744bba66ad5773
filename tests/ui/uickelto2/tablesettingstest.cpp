#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "peg/pegconstants.h"
#include "uickelto2/uikelto2sewbuild.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uif/cuifbargraph.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifclickable.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiflist.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifwidget.h"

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
    return s;
}

// The widget kind of the first kind the row takes; a deck to clear a status, which it is made with.
TableWidgetKind kindOf(const TableSetting& row) {
    if (row.field == TableField::kClearStatus) return TableWidgetKind::kCardDeck;
    for (unsigned k = 0; k < UICKelto2::kTableKindCount; ++k)
        if ((row.kinds & (1u << k)) != 0) return static_cast<TableWidgetKind>(k);
    return TableWidgetKind::kPanel;
}

bool takesValueModel(TableWidgetKind kind) { return (UICKelto2::tableKindBit(kind) & UICKelto2::kOnValueModel) != 0; }

// A widget of one table row built by the builder, with the probe setting or without it.
struct Built {
    Built(TableWidgetKind kind, const TableNodeSetting* probe) {
        settings.push_back({TableField::kPegStyle, UICKelto2::TableModel::kNone, kBaseStyle, 0, 0, nullptr});
        if (probe != nullptr) {
            if (probe->field == TableField::kPegStyle) settings.clear();
            settings.push_back(*probe);
            std::sort(settings.begin(), settings.end(),
                      [](const TableNodeSetting& a, const TableNodeSetting& b) { return a.field < b.field; });
        }
        node = UICKelto2::TableNode{-1,
                                    kind,
                                    "",
                                    0,
                                    0,
                                    120,
                                    40,
                                    UICKelto2::TableModel::kNone,
                                    0,
                                    -1,
                                    0,
                                    0,
                                    settings.data(),
                                    static_cast<uint16_t>(settings.size())};
        UICKelto2::TableSet tables{};
        tables.nodes = &node;
        tables.nodeCount = 1;
        if (takesValueModel(kind)) {
            value = new UIF::CUIFDefaultValueModel(0);
            value->retain();
            value->setMaximum(5);
            value->setDefaultValue(2);
        }
        enable = new UIF::CUIFDefaultPresentationModel();
        enable->retain();
        widget.reset(UICKelto2::makeTableWidget(tables, 0, value));
        UICKelto2::applyTableSettings(node, widget.get(), enable);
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

    std::vector<TableNodeSetting> settings;
    UICKelto2::TableNode node{};
    UIF::CUIFDefaultValueModel* value = nullptr;
    UIF::CUIFPresentationModel* enable = nullptr;
    std::unique_ptr<UIF::CUIFWidget> widget;
    TableTarget target;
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

enum class Read { kNoReader, kShown, kNotShown };

// A row's reader on the built widget: whether it shows the setting `s`, or kNoReader where the
// row's reader is nullptr.
struct Reader {
    const TableSetting* row;
    Read (*read)(const TableNodeSetting& s, const TableTarget& w);
};

const Reader kReaders[] = {
#define TQX_TABLE_READER(field, word, kinds, required, form, stage, reader, ...)                          \
    {&UICKelto2::kTableSettings[static_cast<size_t>(TableField::field)],                                  \
     []([[maybe_unused]] const TableNodeSetting& s, [[maybe_unused]] const TableTarget& w) {              \
         const auto got = [&] { return reader; };                                                         \
         if constexpr (std::is_null_pointer_v<decltype(got())>) {                                         \
             return Read::kNoReader;                                                                      \
         } else {                                                                                         \
             const TableSetting& row = UICKelto2::kTableSettings[static_cast<size_t>(TableField::field)]; \
             return showsAny(got(), s, row, w) ? Read::kShown : Read::kNotShown;                          \
         }                                                                                                \
     }},
    TQX_TABLE_SETTINGS(TQX_TABLE_READER)
#undef TQX_TABLE_READER
};

// The rows without a reader: their effect shows only on the screen (the bar graph's markers, a
// marker widget placed on it, the default marked), over time (a deck's steps, a list's scrolling
// by items, a touch moving the bar) or once the tree stands (an html panel's page and its buttons).
bool readsNowhere(TableField field) {
    constexpr TableField kNone[] = {TableField::kAutoStepOnce, TableField::kAutoStep, TableField::kItems,
                                    TableField::kDrawMode,     TableField::kMarker,   TableField::kMarkDefault,
                                    TableField::kTouch,        TableField::kPageText, TableField::kPage,
                                    TableField::kBack,         TableField::kForward};
    return std::find(std::begin(kNone), std::end(kNone), field) != std::end(kNone);
}

}  // namespace

// Each setting, given to a widget of a kind that takes it, is read back from the built widget,
// and a widget built without it does not show it: a setter that fills another field, or none,
// fails here.
TEST(TableSettings, EverySettingIsReadBackFromTheBuiltWidget) {
    ASSERT_EQ(std::size(kReaders), std::size(UICKelto2::kTableSettings));
    for (const Reader& reader : kReaders) {
        const TableSetting& row = *reader.row;
        SCOPED_TRACE(row.word);
        const Built without(kindOf(row), nullptr);
        TableNodeSetting probe = probeOf(row);
        // The lowest status the widget starts with.
        if (row.field == TableField::kClearStatus) probe.whole = without.widget->status() & -without.widget->status();
        const Built with(kindOf(row), &probe);
        const Read read = reader.read(probe, with.target);
        EXPECT_EQ(read == Read::kNoReader, readsNowhere(row.field)) << "a setting without a reader, or one not read";
        if (read == Read::kNoReader) continue;
        EXPECT_EQ(read, Read::kShown) << "the setting is not read back";
        EXPECT_EQ(reader.read(probe, without.target), Read::kNotShown) << "a widget without the setting shows it";
    }
}

}  // namespace uickelto2_tests
