// Each screen family's built widget tree written as text (kind, rectangle, look, model, actions and
// triggers of every node, the cards a deck does not show included) and compared with the recorded
// dump in trees/, so that a change to the table readers or builders is proven to build the same
// trees. Objects are named by class, never by address, and by where they stand, so that a new
// widget changes only its own lines: an object that one widget alone holds once has no handle,
// one that it holds more than once a handle counted within the widget (#t1), and one that several
// widgets share a handle of its class (@1, the order in which the dump meets the shared objects of
// that class; a parameter's adapter @N by its number). TQX_UPDATE_REFERENCES=1 rewrites the dumps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "peg/pegfont.h"
#include "peg/pegthing.h"
#include "pictures.h"
#include "shellfixture.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "tcsi/typename.h"
#include "uici/cuiparamadapter.h"
#include "uickelto2/cuicsewwinmuseguide.h"
#include "uickelto2/cuisubappdqp.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwindqp.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/cuiwinservice.h"
#include "uickelto2/cuiwinsetup.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2srclook.h"
#include "uickelto2/uikelto2srctables.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uif/cuifactionpostoactioncb.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifclickable.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiftextprovider.h"

namespace uickelto2_tests {

namespace {

// The macro has to expand to a string literal, as the path is joined to it by literal
// concatenation. The dumps are thus read and rewritten in the source tree, not beside the built
// test.
const std::string kTrees = TQX_SOURCE_DIR "/tests/ui/uickelto2/trees";

// Some compilers' type names start with "class ", which is cut only at the very front: the search
// is pinned to position 0, so the same word inside template arguments stays.
std::string dumpTypeOf(const std::type_info& type) {
    std::string name = TCSI::getTypeName(type);
    if (name.rfind("class ", 0) == 0) name.erase(0, 6);
    return name;
}

std::string dumpHex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// %g keeps six significant digits and drops trailing zeros: 1.0f is written "1" and 0.5f "0.5".
// Values that differ only beyond the sixth digit give the same dump.
std::string dumpNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Writes trees. Each tree is walked twice: first to learn which widgets hold each object, then to
// write it; a tree's objects live together, while a later tree may take a freed one's address.
class TreeDump {
public:
    // The learning pass has to run over the whole tree before anything is written, since whether
    // an object gets a handle depends on widgets that may come later. Both maps are keyed by
    // address and so must be emptied for each tree.
    void tree(const std::string& title, peg::PegThing* root) {
        meetings_.clear();
        fonts_.clear();
        for (Pass pass : {Pass::kLearn, Pass::kWrite}) {
            pass_ = pass;
            widget_ = 0;
            // Throws away the text of the learning pass; only that of the writing pass is added to
            // text_.
            out_.str("");
            // Runs when all meetings are known and before the first node is written, as named()
            // then only looks the handles up.
            if (pass == Pass::kWrite) shareHandles();
            node(root, 0, "");
        }
        // widget_ starts again at 0 in each pass, so here it holds the nodes of the writing pass
        // alone and no node is counted twice.
        nodes_ += widget_;
        text_ += "== " + title + "\n" + out_.str();
    }
    std::string text() const { return text_; }
    int32_t nodes() const { return nodes_; }

private:
    enum class Pass { kLearn, kWrite };

    // Where the dump meets an object: the widgets, in order, and how often.
    struct Meeting {
        std::string type;
        // Taken from the size of the map just after the object went in, so the first object met
        // has 1.
        int32_t order = 0;       // met as the dump's n-th object
        // Stays -1 for an object that is no parameter adapter; shareHandles() tests for >= 0, so 0
        // is a number like the others.
        int32_t parameter = -1;  // a parameter adapter's number
        // Ascending and without repeats, as widgets are numbered in the order they are walked. The
        // object is therefore shared exactly when the first and last numbers differ.
        std::vector<int32_t> widgets;
        // Counts every meeting in the learning pass, also repeated ones in one widget: one widget
        // with a count of 2 is what leads to a # handle.
        int32_t times = 0;
        std::string handle;  // a shared object's, once learnt
    };

    // The handles of the objects several widgets share, by class in the order first met.
    void shareHandles() {
        // Holds pointers into meetings_, which is not changed while they are in use.
        std::vector<std::pair<int32_t, Meeting*>> shared;
        for (auto& [object, m] : meetings_)
            if (m.widgets.front() != m.widgets.back()) shared.emplace_back(m.order, &m);
        // The map runs in the order of addresses, which can change from run to run; sorting by
        // first meeting makes the handles repeatable.
        std::sort(shared.begin(), shared.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::map<std::string, int32_t> ordinals;
        for (auto& [order, m] : shared) {
            // An adapter is counted per class and parameter number, other objects per class. Two
            // shared adapters of one class for parameter 45 become @45 and @45.2, while two shared
            // models of one class become @1 and @2.
            const std::string key = m->parameter >= 0 ? m->type + "(" + std::to_string(m->parameter) + ")" : m->type;
            const int32_t n = ++ordinals[key];
            if (m->parameter >= 0)
                m->handle = "@" + std::to_string(m->parameter) + (n > 1 ? "." + std::to_string(n) : "");
            else
                m->handle = "@" + std::to_string(n);
        }
    }

    // Records a meeting in the first pass and turns it into a name in the second. Both passes must
    // therefore call this for the same objects from the same widgets. T has to be polymorphic, so
    // that typeid gives the object's real class and not that of the pointer.
    template <typename T>
    std::string named(const char* sort, T* object) {
        if (object == nullptr) return "-";
        const std::string type = dumpTypeOf(typeid(*object));
        Meeting& m = meetings_[static_cast<const void*>(object)];
        if (pass_ == Pass::kLearn) {
            // The lookup above has already inserted a new object, so the size counts it too.
            if (m.times == 0) m.order = static_cast<int32_t>(meetings_.size());
            m.type = type;
            if (auto* adapter = dynamic_cast<UICI::CUIParamAdapter*>(object)) m.parameter = adapter->parameterNumber();
            // Comparing with the last number is enough to keep out repeats, because widget_ only
            // grows within a pass.
            if (m.widgets.empty() || m.widgets.back() != widget_) m.widgets.push_back(widget_);
            ++m.times;
            return type;
        }
        // A shared handle goes before a local one: an object that two widgets hold, one of them
        // twice, is written with its @ handle everywhere.
        if (!m.handle.empty()) return type + m.handle;
        if (m.times == 1) return type;
        // Reached only by an object that a single widget holds more than once. The first meeting
        // in the node takes the next number of its sort and later ones find it again, so a text
        // provider used in two states reads #t1 both times.
        auto [it, added] = local_.try_emplace(static_cast<const void*>(object), 0);
        if (added) it->second = ++localCounts_[sort];
        return type + "#" + sort + std::to_string(it->second);
    }

    // "-" means neither defined nor set, "none" defined but not set, and a trailing "?" set but
    // not defined. A colour set to 0xff, undefined and of style 2 reads "ff?/2".
    std::string colour(UIF::CUIFColor& c) {
        if (!c.isDefined() && !c.isSet()) return "-";
        return std::string(c.isSet() ? dumpHex(c.packed()) : "none") + (c.isDefined() ? "" : "?") +
               (c.style() != 0 ? "/" + std::to_string(c.style()) : "");
    }

    static std::string placed(UIF::CUIFAlignment& a) {
        return std::to_string(a.horizontal()) + "," + std::to_string(a.xOffset()) + "," + std::to_string(a.vertical()) +
               "," + std::to_string(a.yOffset()) + "," + std::to_string(a.reserve());
    }

    std::string bitmap(UIF::CUIFBitmapDescriptor* d) {
        if (d == nullptr) return "";
        std::string provider = "-";
        // A loadable provider is identified by its name alone. It does not pass through named(),
        // so it gets no handle even when widgets share it.
        if (auto* loadable = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(d->provider()))
            provider = "'" + loadable->name() + "'";
        else if (d->provider() != nullptr)
            provider = named("p", d->provider());
        return provider + " style=" + std::to_string(d->style()) + " at=" + placed(d->alignment());
    }

    std::string font(const peg::PegFont* f) {
        if (f == nullptr) return "-";
        // Fonts are numbered over the whole tree, not per widget. The map outlives the learning
        // pass, so the numbers are given there, starting with f1, and the writing pass finds the
        // same ones.
        auto [it, added] = fonts_.try_emplace(static_cast<const void*>(f), 0);
        if (added) it->second = static_cast<int32_t>(fonts_.size());
        return "f" + std::to_string(it->second) + "(" + std::to_string(f->height) + "/" + std::to_string(f->ascent) +
               ")";
    }

    std::string textOf(UIF::CUIFTextDescriptor* d) {
        if (d == nullptr) return "";
        std::string provider = "-";
        if (UIF::IUIFTextProvider* p = d->textProvider()) {
            // A null text is written like an empty one, as ''.
            const char* text = p->text();
            provider = named("t", p) + " '" + (text != nullptr ? text : "") + "'";
        }
        return provider + " colour=" + colour(d->color()) + " font=" + font(d->font()) +
               " at=" + placed(d->alignment());
    }

    void looks(UIF::CUIFWidget* w, const std::string& indent) {
        for (int32_t state = 0; state < 8; ++state) {
            UIF::CUIFVisualAspect* a = w->findVisualAspect(state);
            // A state without an aspect writes no line, so a look added to a widget appears in the
            // dump as new lines.
            if (a == nullptr) continue;
            out_ << indent << "  look " << state << ": frame=" << a->frameKind() << " fill=" << colour(a->fillColor())
                 << " border=" << colour(a->frameColor()) << "\n";
            if (auto* d = a->bitmapIfAny()) out_ << indent << "    bitmap " << bitmap(d) << "\n";
            if (auto* d = a->iconIfAny()) out_ << indent << "    icon " << bitmap(d) << "\n";
            if (auto* d = a->textIfAny()) out_ << indent << "    text " << textOf(d) << "\n";
            if (auto* d = a->captionIfAny()) out_ << indent << "    caption " << textOf(d) << "\n";
        }
    }

    std::string model(UIF::CUIFPresentationModel* m) {
        std::string line = named("m", m);
        // The value and range are added for value models only; other models are told apart by
        // class and handle alone.
        if (auto* value = dynamic_cast<UIF::CUIFValueModel*>(m))
            line += " value=" + dumpNumber(value->value()) + " range=" + dumpNumber(value->minimum()) + ".." +
                    dumpNumber(value->maximum());
        return line;
    }

    template <typename A>
    void actions(const char* trigger, const UIF::CUIFWidget::ActionList<A>& list, const std::string& indent) {
        if (list.empty()) return;
        out_ << indent << "  " << trigger << ":";
        for (A* a : list) {
            // The wrapper is left out and the action inside it is named instead, so one action
            // held through several wrappers is recognised as the same object. The word "plain"
            // keeps such an entry distinct from an action that is in the list directly.
            if (auto* plain = dynamic_cast<UIF::CUIFActionPosToActionCB*>(a))
                out_ << " plain " << named("a", plain->action());
            else
                out_ << " " << named("a", a);
        }
        out_ << "\n";
    }

    // Writes everything about the node itself before going down to its cards or children. A nested
    // call advances widget_ and clears the local handles, so an object of this node named after it
    // would be counted under the wrong widget.
    void node(peg::PegThing* thing, int32_t depth, const std::string& label) {
        // Comes before any call of named(), which records meetings under this number.
        ++widget_;
        local_.clear();
        localCounts_.clear();
        const std::string indent(static_cast<size_t>(depth) * 2, ' ');
        const peg::PegRectangle& r = thing->realRect();
        out_ << indent << label << dumpTypeOf(typeid(*thing)) << " id=" << thing->id()
             << " style=" << dumpHex(thing->style()) << " status=" << dumpHex(thing->status()) << " rect=" << r.left
             << "," << r.top << "," << r.right << "," << r.bottom;
        auto* w = dynamic_cast<UIF::CUIFWidget*>(thing);
        // A thing that is no widget has only its first line, but its children are still walked, as
        // widgets may stand below it.
        if (w == nullptr) {
            out_ << "\n";
            children(thing, depth);
            return;
        }
        out_ << " kind=" << w->widgetKind() << " size=" << w->width() << "x" << w->height()
             << " value=" << dumpNumber(w->value());
        if (w->styleName() != nullptr) out_ << " name=" << w->styleName();
        if (const char* help = w->helpId()) out_ << " help=" << help;
        out_ << "\n";
        if (UIF::CUIFPresentationModel* m = w->presentationModel()) out_ << indent << "  model " << model(m) << "\n";
        if (auto* clickable = dynamic_cast<UIF::CUIFClickable*>(w)) {
            out_ << indent << "  repeat=" << clickable->repeatMode();
            if (UIF::CUIFPresentationModel* enable = clickable->enableModel()) out_ << " enable " << model(enable);
            out_ << "\n";
        }
        looks(w, indent);
        actions("click", w->clickActions(), indent);
        actions("show", w->showActions(), indent);
        actions("hide", w->hideActions(), indent);
        actions("press", w->pressActions(), indent);
        actions("release", w->releaseActions(), indent);
        actions("move", w->moveActions(), indent);
        actions("gesture", w->gestureActions(), indent);
        // The cards come from the deck's own list, which also holds those not on show. The return
        // keeps children() from walking the deck as well, so a card linked as a child is not
        // written twice.
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(w)) {
            const std::vector<UIF::CUIFCardDeck::CCard*>& cards = deck->cards();
            for (size_t i = 0; i < cards.size(); ++i)
                node(cards[i]->widget(), depth + 1, "card " + std::to_string(i) + ": ");
            return;
        }
        children(thing, depth);
    }

    void children(peg::PegThing* thing, int32_t depth) {
        for (peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling()) node(c, depth + 1, "");
    }

    Pass pass_ = Pass::kWrite;
    int32_t widget_ = 0;  // the node being written, from 1 in each pass
    // Filled by the learning pass and read by the writing pass; the keys mean nothing once the
    // tree is destroyed.
    std::map<const void*, Meeting> meetings_;
    std::map<const void*, int32_t> local_;  // this node's handles
    // The last number given for each sort ("t", "m", "a" or "p") in this node, so a text and a
    // model can both be number 1.
    std::map<std::string, int32_t> localCounts_;
    std::map<const void*, int32_t> fonts_;
    std::ostringstream out_;
    // Grows by one titled section per call of tree(), so the order of the calls is part of the
    // dump.
    std::string text_;
    int32_t nodes_ = 0;
};

// The dump against trees/<name>.txt; TQX_UPDATE_REFERENCES=1 writes it.
::testing::AssertionResult matchesDump(const std::string& name, const std::string& dump) {
    const std::string path = kTrees + "/" + name + ".txt";
    const char* update = std::getenv("TQX_UPDATE_REFERENCES");
    // Only the exact value "1" rewrites. Nothing is compared in such a run, so its success says
    // nothing about the trees.
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(kTrees);
        // Binary mode here and in the reading below keeps line ends as "\n" on Windows, so that
        // the file compares byte for byte with the built text.
        std::ofstream(path, std::ios::binary) << dump;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "no dump " << path << " (TQX_UPDATE_REFERENCES=1 writes it)";
    std::stringstream recorded;
    recorded << in.rdbuf();
    if (recorded.str() == dump) return ::testing::AssertionSuccess();
    std::istringstream want(recorded.str()), got(dump);
    std::string a, b;
    for (int32_t line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(want, a));
        const bool moreB = static_cast<bool>(std::getline(got, b));
        if (!moreA || !moreB || a != b)
            return ::testing::AssertionFailure() << path << " line " << line << ": recorded '" << (moreA ? a : "<end>")
                                                 << "', built '" << (moreB ? b : "<end>") << "'";
    }
}

}  // namespace

// A widget put in among others adds its own lines to the dump and changes none else: the
// handle of a model that two widgets share, the handles of the texts a widget holds twice.
TEST(TreeDump, ANewWidgetChangesOnlyItsOwnLines) {
    // The aspect is found by its name, so the test does not depend on its place in the table. The
    // number is the index plus one, which leaves 0 to mean not found.
    int32_t menu = 0;
    for (int32_t i = 0; i < UICKelto2::kSrcAspectCount; ++i)
        if (std::string(UICKelto2::kSrcAspects[i].name) == "aspectMenu2") menu = i + 1;
    ASSERT_GT(menu, 0);
    const auto dumped = [&](bool extra) {
        // Held by the two outer panels, so it must get an @ handle, while the extra panel's own
        // model must get none.
        auto* shared = new UIF::CUIFDefaultPresentationModel();
        auto* root = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
        const auto panel = [&](int16_t x, UIF::CUIFPresentationModel* model) {
            auto* p = model != nullptr ? new UIF::CUIFPanel(x, 0, 100, 100, model, 0, 0)
                                       : new UIF::CUIFPanel(x, 0, 100, 100, 0, 0);
            UICKelto2::applyServiceAspect(p, menu);  // one text provider in states 0 and 2
            root->addToEnd(p, false);
        };
        panel(0, shared);
        // Stands between the other two, so that its lines fall in the middle of the dump and any
        // shift in the handles after them would show.
        if (extra) panel(100, new UIF::CUIFDefaultPresentationModel());
        panel(200, shared);
        TreeDump dump;
        dump.tree("t", root);
        // The dump has its text already and does not look at the widgets again.
        peg::PegThing::destroy(root);
        std::vector<std::string> lines;
        std::istringstream in(dump.text());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> before = dumped(false);
    const std::vector<std::string> after = dumped(true);
    ASSERT_GT(after.size(), before.size());
    const size_t added = after.size() - before.size();
    // Finds the first line that differs. It is the head line of the extra panel, whose rectangle
    // starts at x 100 where the shorter dump has the panel at 200. Since the longer dump has more
    // lines, after[at] exists even if the whole shorter one matched.
    size_t at = 0;
    while (at < before.size() && before[at] == after[at]) ++at;
    // With the new lines forming one block, each old line from there on must be found again
    // exactly "added" places later.
    for (size_t i = at; i < before.size(); ++i) EXPECT_EQ(after[i + added], before[i]) << i;
    EXPECT_NE(after[at].find("rect=100,0,"), std::string::npos) << after[at];
    const std::string text = "text UIF::CUIFSimpleTextProvider#t1 '2'";
    // Three panels, each with the provider in two states, make six lines. All read #t1, as the
    // count starts afresh in each widget.
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [&](const std::string& l) { return l.find(text) != std::string::npos; }),
              6);
    // Only the two panels with the common model; the extra panel's model is written by its class
    // alone.
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& l) {
                                return l.find("model UIF::CUIFDefaultPresentationModel@1") != std::string::npos;
                            }),
              2);
}

class TreeDumps : public ShellFixture {
protected:
    // The guide's file and the file access are set up before the base fixture starts, so they are
    // there for whatever it builds. The pictures are loaded after it.
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("AppData"));
        std::filesystem::copy_file(TQX_APPDATA_DIR "/SewMuseGuide1.xml", dir_.file("AppData/SewMuseGuide1.xml"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        ShellFixture::SetUp();
        showPictures({TQX_UI_TABLES_DIR "/museguidepictures.csv", TQX_UI_TABLES_DIR "/dqppictures.csv",
                      TQX_UI_TABLES_DIR "/ebypictures.csv"});
    }
    // The reverse of SetUp(): the base fixture is taken down while the file access factory still
    // exists.
    void TearDown() override {
        ShellFixture::TearDown();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // Adds to the base version a settling on both sides of the flush and then a drain of threads_,
    // so that the next step or dump does not start in the middle of pending work.
    void onUi(testsupport::FunctionRef fn) {
        ShellFixture::onUi(fn);
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
        threads_.drain();
    }
    // The run mode entered and its screen shown by the sub-application.
    bool show(UICI::IUISubApp* app, int32_t runMode, int32_t subMode) {
        // When the run mode cannot be entered, no window is shown, and the caller's ASSERT_TRUE
        // ends the test before it asks for a root widget.
        if (!enter(runMode, subMode)) return false;
        onUi([&] { app->showMainWindow(runMode, subMode); });
        return true;
    }
    void record(const std::string& title, peg::PegThing* root) {
        // The assertion leaves only this method: the test is marked as failed but goes on, and the
        // dump lacks this title.
        ASSERT_NE(root, nullptr) << title;
        onUi([&] { dump_.tree(title, root); });
    }

    // Declared before the other members here, so the directory is the last of them to be
    // destroyed.
    testsupport::TempDir dir_;
    testsupport::UiKit kit_;
    // Collects all trees of one test. The test framework makes a new fixture for each test, so
    // nothing carries over to the next.
    TreeDump dump_;
};

TEST_F(TreeDumps, TheSewingScreensSetupAndTheAdviceWindowBuildTheRecordedTrees) {
    ASSERT_TRUE(show(app_->sewingApp(), 0, 0));
    record("sewing 0/0", app_->sewingApp()->mainWindow()->rootWidget());
    // This window is built by hand, not shown by a sub-application. Its widgets are made, dumped
    // and deleted in one step on the UI thread, while the window object still exists.
    onUi([&] {
        UICKelto2::CUICSewWinMuseGuide window(app_->sewingApp()->museGuide());
        UIF::CUIFWidget* root = window.createWidgets();
        dump_.tree("advice", root);
        delete root;
    });
    ASSERT_TRUE(show(app_->setupApp(), 3, 1));
    record("setup 3/1", app_->setupApp()->mainWindow()->rootWidget());
    ASSERT_TRUE(enter(0, 0));  // setup left, as its key timer must not outlive the test
    // The recorded file holds three sections in this order: sewing, advice and setup. Changing the
    // order of the steps above changes the dump even if the trees stay the same.
    EXPECT_TRUE(matchesDump("sewing", dump_.text())) << dump_.nodes() << " nodes";
}

TEST_F(TreeDumps, TheStitchRegulatorBuildsTheRecordedTree) {
    ASSERT_TRUE(show(app_->dqpApp(), 6, 6));
    record("stitch regulator 6/6", app_->dqpApp()->mainWindow()->rootWidget());
    EXPECT_TRUE(matchesDump("stitchregulator", dump_.text())) << dump_.nodes() << " nodes";
}

TEST_F(TreeDumps, TheEmbroideryScreenBuildsTheRecordedTree) {
    ASSERT_TRUE(show(app_->embroideryApp(), 1, 0));
    record("embroidery 1/0", app_->embroideryApp()->mainWindow()->rootWidget());
    // Leaves the embroidery mode before the comparison; the tree was already turned into text, so
    // this does not affect it.
    ASSERT_TRUE(enter(0, 0));
    EXPECT_TRUE(matchesDump("embroidery", dump_.text())) << dump_.nodes() << " nodes";
}

TEST_F(TreeDumps, TheServiceScreensBuildTheRecordedTree) {
    ASSERT_TRUE(show(app_->serviceApp(), 2, 1));
    // The tree is taken from serviceWindow(), where the other tests use mainWindow().
    record("service 2/1", app_->serviceApp()->serviceWindow()->rootWidget());
    EXPECT_TRUE(matchesDump("service", dump_.text())) << dump_.nodes() << " nodes";
}

}  // namespace uickelto2_tests
