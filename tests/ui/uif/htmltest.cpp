#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "uif/cuifactionbutton.h"
#include "uif/cuifcolor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "support/tracecapture.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;
using Html = CUIFHTMLPanel;

// Pages, scripts and parameter models of a test.
class PageFactory : public MemoryFactory {
public:
    std::map<std::string, std::string> pages;
    std::vector<std::string> scripts;
    std::vector<std::string> opened;
    const char* openPage(const char* name) override {
        opened.push_back(name);
        auto it = pages.find(name);
        return it == pages.end() ? nullptr : it->second.c_str();
    }
    void runScript(const char* name) override { scripts.push_back(name); }
    void addPicture(const std::string& name, int32_t w, int32_t h, peg::PegColour colour) {
        TestBitmap bitmap(w, h, colour);
        resources["language::" + name] = {"", pegStreamOf(bitmap)};
    }
};

std::unique_ptr<CUIFHTMLItem> parsePage(const std::string& text) {
    Html::initPrototypes();
    size_t length = text.size();
    return std::unique_ptr<CUIFHTMLItem>(CUIFHTMLItem::createFromText(text.c_str(), length));
}

// The kinds of the children as tag names ("#" for text).
std::vector<std::string> kinds(CUIFHTMLItem* item) {
    std::vector<std::string> out;
    for (CUIFHTMLItem* child : item->children()) {
        if (auto* text = dynamic_cast<Html::CItemText*>(child))
            out.push_back("#" + text->text());
        else
            out.push_back(static_cast<Html::CItemDefault*>(child)->tag());
    }
    return out;
}

class HtmlTest : public ::testing::Test {
protected:
    UifKit kit;
    PageFactory factory;
};

TEST_F(HtmlTest, ElementsBreaksAndEntities) {
    auto root = parsePage("<html><br>a<br >b<br/>c<BR>d<B>e</B></html>");
    ASSERT_TRUE(root);
    EXPECT_EQ(kinds(root.get()), (std::vector<std::string>{"br", "#a", "br", "#b", "br/", "#c", "BR", "#d", "B"}));
    EXPECT_TRUE(dynamic_cast<Html::CItemBR*>(root->children()[0]));
    EXPECT_FALSE(dynamic_cast<Html::CItemBR*>(root->children()[4]));

    auto text = parsePage("<p>&amp; &#65; &foo; &lt;&euro;&trade;&yuml;&nbsp;&amp</p>");
    ASSERT_EQ(text->children().size(), 1u);
    EXPECT_EQ(static_cast<Html::CItemText*>(text->children()[0])->text(),
              std::string("& &#65; &foo; <\x80\x99\xFF\xA0&amp"));

    // White space before an item is skipped: the text after an element starts with its first word.
    EXPECT_EQ(kinds(parsePage("<p><b>a</b> b\n c</p>").get()), (std::vector<std::string>{"b", "#b\n c"}));

    auto nested = parsePage("<html><b>x<b>y</b>z</b></html>");
    // The outer content ends at the first closing tag; the inner element has no content, and the
    // second closing tag is a generic element.
    ASSERT_EQ(kinds(nested.get()), (std::vector<std::string>{"b", "#z", "/b"}));
    EXPECT_EQ(kinds(nested->children()[0]), (std::vector<std::string>{"#x", "b", "#y"}));
    EXPECT_TRUE(nested->children()[0]->children()[1]->children().empty());

    EXPECT_EQ(static_cast<Html::CItemDefault*>(parsePage("<!DOCTYPE html><html>x</html>").get())->tag(), "!DOCTYPE");
    auto comment = parsePage("<html><!-- note --><! x>y</html>");
    EXPECT_EQ(kinds(comment.get()), (std::vector<std::string>{"!--", "!", "#y"}));
    // An unclosed list item takes the rest of the enclosing content.
    auto list = parsePage("<ul><li>one<li>two</ul>");
    ASSERT_EQ(kinds(list.get()), (std::vector<std::string>{"li"}));
    EXPECT_EQ(kinds(list->children()[0]), (std::vector<std::string>{"#one", "li"}));
}

TEST_F(HtmlTest, AttributesAndFonts) {
    EXPECT_EQ(getHtmlAttribute(" src=\"a/b.png\" width=50%", "src"), "a/b.png");
    EXPECT_EQ(getHtmlAttribute(" width = '50%'", "width"), "50%");
    EXPECT_EQ(getHtmlAttribute(" width=", "width"), "");
    EXPECT_EQ(getHtmlAttribute(" height", "height"), "");
    EXPECT_EQ(getHtmlAttribute("", "x"), "");

    auto root = parsePage(
        "<html><font size=9>a</font><font size=2>b</font><font size=2><b>c</b></font><a href=x>d</a>"
        "<font color=red size=4>e</font></html>");
    ASSERT_EQ(root->children().size(), 5u);
    struct Case {
        size_t child;
        int32_t font;
        uint32_t colour;
    };
    for (const Case& c : {Case{0, 3, 0}, Case{1, 1, 0}, Case{2, 4, 0}, Case{3, 3, 0x0000FF}, Case{4, 5, 0xFF0000}}) {
        CUIFHTMLItem* leaf = root->children()[c.child];
        while (!leaf->children().empty()) leaf = leaf->children()[0];
        CUIFColor colour;
        EXPECT_EQ(leaf->font(colour, false), c.font) << c.child;
        EXPECT_EQ(colour.packed() & 0xFFFFFF, c.colour) << c.child;
    }
}

TEST_F(HtmlTest, LayoutOfLinesTablesAndLists) {
    auto root =
        parsePage("<html>ab<br><br>cd<p>ef</p><table width=400><tr><td width=50%>x</td><td>y</td></tr></table></html>");
    root->layout({0, 0}, 600);
    const auto& c = root->children();
    ASSERT_EQ(c.size(), 6u);
    const int32_t line = c[0]->height();
    EXPECT_GT(line, 0);
    EXPECT_EQ(c[1]->position().y, line);
    EXPECT_EQ(c[2]->position().y, line);  // two breaks in a row: one break
    EXPECT_EQ(c[3]->position(), (CUIFHTMLItem::Point{0, line}));
    EXPECT_EQ(c[4]->position().y, 2 * line + 10);  // a paragraph leaves 10 pixels before and after
    EXPECT_EQ(c[4]->height(), line + 10);
    CUIFHTMLItem* row = c[5]->children()[0];
    EXPECT_EQ(c[5]->position().y, 3 * line + 20);
    ASSERT_EQ(row->children().size(), 2u);
    EXPECT_EQ(row->children()[1]->position().x, row->children()[0]->width());
    EXPECT_EQ(row->children()[0]->height(), row->height());

    // A cell 50% wide in a 400 wide table wraps its text at 200 pixels.
    std::string words;
    for (int i = 0; i < 60; ++i) words += "word ";
    auto table = parsePage("<table width=400><tr><td width=50%>" + words + "</td></tr></table>");
    table->layout({0, 0}, 800);
    CUIFHTMLItem* cell = table->children()[0]->children()[0];
    EXPECT_LE(cell->width(), 200);
    EXPECT_GT(cell->height(), 4 * line);
    auto capped = parsePage("<table width=50%><tr><td>" + words + "</td></tr></table>");
    capped->layout({0, 0}, 800);
    EXPECT_LE(capped->width(), 50);

    auto list = parsePage("<ul><li>one</li><li>two</li></ul>");
    list->layout({0, 0}, 600);
    CUIFHTMLItem* second = list->children()[1];
    EXPECT_EQ(second->position().y, list->children()[0]->height());
    EXPECT_EQ(second->children()[0]->position().x, 0);
    EXPECT_GT(second->width(), second->children()[0]->width());  // the indent
}

TEST_F(HtmlTest, ImageMapsAndHitTests) {
    factory.addPicture("map", 100, 50, 0x00FF00);
    auto root = parsePage(
        "<html><map name=m><area shape=rect coords=10,10,30,20 href=a.htm><area shape=circle coords=1,1,40 "
        "href=c.htm></map><img src=\"pics/map.png\" usemap=#m></html>");
    root->layout({0, 0}, 600);
    root->resolve();
    auto* map = static_cast<Html::CItemMap*>(root->children()[0]);
    auto* image = static_cast<Html::CItemImg*>(root->children()[1]);
    EXPECT_EQ(map->bound(), image);
    EXPECT_EQ(image->width(), 100);
    CUIFHTMLItem* area = root->hitTest({15, 15});
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->attribute("href"), "a.htm");
    EXPECT_EQ(root->hitTest({30, 15}), map);  // x2 is outside the area
    EXPECT_EQ(root->hitTest({5, 40}), map);   // the circle is never hit
    EXPECT_EQ(root->hitTest({500, 40}), nullptr);
    EXPECT_TRUE(image->click({50, 20}));

    // A map that names itself binds to nothing and takes no place.
    auto selfMap = parsePage("<html><map name=m usemap=#m><area shape=rect coords=0,0,9,9></map>text</html>");
    selfMap->layout({0, 0}, 600);
    selfMap->resolve();
    auto* lonely = static_cast<Html::CItemMap*>(selfMap->children()[0]);
    EXPECT_EQ(lonely->bound(), nullptr);
    EXPECT_NE(selfMap->hitTest({2, 2}), lonely);
}

TEST_F(HtmlTest, NumbersOfAttributesSaturateTo32Bits) {
    struct Case {
        const char* value;
        bool read;
        long number;
    };
    for (const Case& c : {Case{"50%", true, 50}, Case{" 0x10", true, 16}, Case{"-7px", true, -7},
                          Case{"50777777777777777%", true, INT32_MAX}, Case{"99999999999999999999999", true, INT32_MAX},
                          Case{"-50777777777777777", true, INT32_MIN}, Case{"", false, 0}, Case{"%50", false, 0}}) {
        long number = 0;
        EXPECT_EQ(readHtmlNumber(c.value, number), c.read) << c.value;
        EXPECT_EQ(number, c.number) << c.value;
    }
    // A cell's percentage of a 400 wide table, however large, leaves the width it is laid out to.
    auto table = parsePage("<table width=400><tr><td width=50777777777777777%>x</td></tr></table>");
    table->layout({0, 0}, 600);
    EXPECT_LE(table->children()[0]->children()[0]->width(), 400);
}

TEST_F(HtmlTest, BadInputNeverBreaksTheParser) {
    for (const std::string& page :
         {std::string("<"), std::string("<html"), std::string("<html>"), std::string("<html><b"), std::string("&"),
          std::string("<p>&am"), std::string("< >"), std::string("<html><img src=></html>"), std::string("<li>"),
          std::string("<ul><li></ul"), std::string("<html>\0<b>", 10), std::string(2000, '<'),
          std::string("<area shape=rect coords=-99999999999,0,99999999999,5>"),
          std::string("<table width=400><tr><td width=50777777777777777%>x</td></tr></table>"),
          std::string("<table width=-50777777777777777><tr><td width=50777777777777777%>x</td></tr></table>"),
          std::string("<table width=2147483647><tr><td width=-2147483648%>x</td></tr></table>"),
          std::string("<map name=m><area shape=rect coords=999999999999999999999,0,-999999999999999999999,5></map>")}) {
        auto root = parsePage(page);
        if (root) {
            root->layout({0, 0}, 400);
            root->resolve();
            root->hitTest({10, 10});
        }
    }
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<ul>";
    auto nested = parsePage(deep);
    ASSERT_TRUE(nested);
    int32_t depth = 0;
    for (CUIFHTMLItem* item = nested.get(); !item->children().empty(); item = item->children()[0]) ++depth;
    EXPECT_LT(depth, CUIFHTMLItem::kMaxDepth);

    // A page of 1 MiB: unclosed paragraphs, entities and text.
    std::string big;
    while (big.size() < (1u << 20)) big += "<p>word &amp; <b>bold</b> &unknown; <br>";
    auto large = parsePage("<html>" + big);
    ASSERT_TRUE(large);
    large->layout({0, 0}, 650);
    EXPECT_GT(large->children().size(), 10000u);
}

class HtmlPanelTest : public HtmlTest {
protected:
    HtmlPanelTest() {
        factory.pages["a.htm"] = "<html>page a <a href=b>to b</a></html>";
        factory.pages["b.htm"] = "<html>page b</html>";
        factory.pages["c.htm"] = "<html>page c</html>";
        factory.pages["d.htm"] = "<html>page d</html>";
        factory.pages["w0315.htm"] = "<html>help</html>";
        factory.addPicture("hourglass", 32, 32, 0x808080);
        factory.resources["hourglass_small"] = factory.resources["language::hourglass"];
    }
    Html* panel() {
        auto* outer = new CUIFPanel(0, 0, 400, 300, 0, 0);
        outer->presentationModel()->setVisible(true);
        auto* html = new Html(0, 0, 400, 300, 0, 0);
        html->presentationModel()->setVisible(true);
        outer->add(html, false);
        kit.show(outer);
        return html;
    }
    Held<CUIFDefaultPresentationModel> backModel{new CUIFDefaultPresentationModel};
    Held<CUIFDefaultPresentationModel> forwardModel{new CUIFDefaultPresentationModel};
};

TEST_F(HtmlPanelTest, PageNamesAndTheHistory) {
    Html* html = panel();
    CUIFActionButton back(0, 0, 10, 10, backModel.get(), 0, 0);
    CUIFActionButton forward(0, 0, 10, 10, forwardModel.get(), 0, 0);
    html->setBackButton(&back);
    html->setForwardButton(&forward);
    html->openPage("w0315", true);
    EXPECT_EQ(html->page(), "w0315.htm");
    ASSERT_NE(html->root(), nullptr);
    html->openPage("w0315.htm", true);
    html->openPage("help/w0315", true);
    EXPECT_EQ(html->history(), (std::vector<std::string>{"w0315.htm"}));
    EXPECT_FALSE(backModel->isVisible());
    EXPECT_FALSE(forwardModel->isVisible());
    html->clearHistory();
    for (const char* name : {"a", "b", "c"}) html->openPage(name, true);
    EXPECT_TRUE(backModel->isVisible());
    EXPECT_TRUE(backModel->isEnabled());
    EXPECT_TRUE(forwardModel->isVisible());
    EXPECT_FALSE(forwardModel->isEnabled());
    back.performClickActions();
    EXPECT_EQ(html->page(), "b.htm");
    EXPECT_TRUE(forwardModel->isEnabled());
    html->openPage("d", true);
    EXPECT_EQ(html->history(), (std::vector<std::string>{"a.htm", "b.htm", "d.htm"}));
    html->goBack();
    html->goForward();
    EXPECT_EQ(html->page(), "d.htm");
    Held clear(html->createClearHistoryAction());
    clear->perform(nullptr);
    EXPECT_TRUE(html->history().empty());
    EXPECT_FALSE(backModel->isVisible());
}

TEST_F(HtmlPanelTest, LinksScriptsAndDrags) {
    factory.pages["s.htm"] = "<html><a href=\"script://beep\">run</a> <a href=a.htm><img src=pic.png></a></html>";
    factory.addPicture("pic", 40, 40, 0xFF0000);
    Html* html = panel();
    html->openPage("s", true);
    ASSERT_NE(html->root(), nullptr);
    kit.settle();
    const peg::PegRectangle client = html->clientRect();
    CUIFHTMLItem* link = html->root()->children()[0];
    const CUIFHTMLItem::Point at = link->absolutePosition();
    kit.click(at.x + 2, at.y + 2);
    EXPECT_EQ(factory.scripts, (std::vector<std::string>{"beep"}));
    EXPECT_EQ(html->page(), "s.htm");
    // A tap on the image inside the link does not follow the link.
    CUIFHTMLItem* image = html->root()->children()[1]->children()[0];
    const CUIFHTMLItem::Point imageAt = image->absolutePosition();
    kit.click(imageAt.x + 5, imageAt.y + 5);
    EXPECT_EQ(html->page(), "s.htm");
    // A drag of more than 5 pixels, then a release over the link: not followed.
    kit.drag(at.x + 2, at.y + 20, at.x + 2, at.y + 2, 1);
    EXPECT_EQ(factory.scripts.size(), 1u);
    kit.click(at.x + 2, at.y + 2);  // the next press clears the flag
    EXPECT_EQ(factory.scripts.size(), 2u);
    kit.click(client.left + 390, client.top + 290);  // outside the page: nothing
    EXPECT_EQ(html->page(), "s.htm");
}

TEST_F(HtmlPanelTest, PageHeightsAndMissingPages) {
    Html* html = panel();
    html->openPage("a", true);
    EXPECT_EQ(html->height(), 300);  // shorter page: the minimum height
    std::string tall = "<html>";
    for (int i = 0; i < 100; ++i) tall += "line<br>";
    factory.pages["tall.htm"] = tall + "</html>";
    CUIFValueModel* scroll = html->scrollModel();
    html->openPage("tall", true);
    EXPECT_GT(html->height(), 1000);
    EXPECT_EQ(scroll->maximum(), static_cast<float>(html->height() - 300));
    scroll->setValue(200);
    EXPECT_EQ(html->realRect().top, -200);
    factory.pages["tall2.htm"] = factory.pages["tall.htm"];
    html->openPage("tall2", true);  // a new page starts at its top
    EXPECT_EQ(scroll->value(), 0.0f);
    EXPECT_EQ(html->realRect().top, 0);
    testsupport::TraceCapture capture;
    html->openPage("missing", true);
    EXPECT_TRUE(capture.contains("Failed to load HTM-Page: missing.htm"));
    EXPECT_EQ(html->root(), nullptr);
    EXPECT_EQ(html->height(), 300);
    EXPECT_EQ(html->page(), "missing.htm");
    // The panel that holds the page answers the page's scroll model.
    EXPECT_EQ(static_cast<CUIFPanel*>(html->parent())->scrollModel(), scroll);
}

// The height a page takes at a width, without a panel: that of the page shown on a panel of that
// width, more for a narrower width where its text wraps, and none for a page not found.
TEST_F(HtmlPanelTest, APagesHeightAtAWidthIsThatOfThePageShown) {
    std::string tall = "<html>";
    for (int i = 0; i < 40; ++i) tall += "line<br>";
    factory.pages["tall.htm"] = tall + "<p>words that wrap on a narrow page and not on a wide one</p></html>";
    Html* html = panel();
    html->openPage("tall", true);
    ASSERT_GT(html->height(), 300);
    EXPECT_EQ(Html::pageHeight("tall", 400), html->height());
    EXPECT_EQ(Html::pageHeight("tall.htm", 400), html->height());
    EXPECT_GT(Html::pageHeight("tall", 100), html->height());
    EXPECT_EQ(Html::pageHeight("missing", 400), 0);
    EXPECT_EQ(Html::pageHeight(nullptr, 400), 0);
    EXPECT_EQ(Html::pageHeight("tall", 0), 0);
}

// A page taller than its panel shows whole lines only: a line whose letters the panel's foot or
// top cuts is left out until scrolling brings it in whole, at the top of the page, scrolled part
// of a line and scrolled to the end; a line cut only in the blank rows below its letters shows. A
// panel lower than one line still shows what it can.
TEST_F(HtmlPanelTest, OnlyWholeLinesShowWhereThePanelCutsThePage) {
    std::string tall = "<html>";
    for (int i = 0; i < 30; ++i) tall += "Wm line " + std::to_string(i) + "<br>";
    factory.pages["tall.htm"] = tall + "</html>";
    struct Case {
        const char* what;
        int32_t halfLines, rows;  // the height of the panel that holds the page
        float scrolled;           // as a share of one line; below 0: to the end
        int32_t whole, cutShowing;
    };
    const Case cases[] = {
        {"at the top, the foot cuts a line", 15, 0, 0.0f, 7, 0},
        {"scrolled half a line: the top cuts a line", 15, 0, 0.5f, 7, 0},
        {"scrolled to the end: the last line whole", 15, 0, -1.0f, 7, 0},
        {"the foot cuts the blank row below the letters", 16, -1, 0.0f, 7, 1},
        {"a panel lower than a line", 2, -2, 0.0f, 0, 1},
    };
    // The height of a line of the page's font.
    Html* probe = panel();
    probe->openPage("tall", true);
    ASSERT_NE(probe->root(), nullptr);
    auto* first = dynamic_cast<Html::CItemText*>(probe->root()->children()[0]);
    ASSERT_NE(first, nullptr);
    const int32_t line = first->height();
    ASSERT_GT(line, 4);
    peg::PegThing::destroy(probe->parent());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto height = static_cast<int16_t>(c.halfLines * line / 2 + c.rows);
        auto* outer = new CUIFPanel(0, 0, 400, height, 0, 0);
        outer->presentationModel()->setVisible(true);
        outer->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
        auto* html = new Html(0, 0, 400, height, 0, 0);
        html->presentationModel()->setVisible(true);
        outer->add(html, false);
        kit.show(outer);
        html->openPage("tall", true);
        ASSERT_NE(html->root(), nullptr);
        CUIFValueModel* scroll = html->scrollModel();
        ASSERT_GT(scroll->maximum(), 0.0f);
        scroll->setValue(c.scrolled < 0.0f ? scroll->maximum() : c.scrolled * static_cast<float>(line));
        outer->invalidate(true);
        kit.settle();
        // Lines whose rows all lie inside the panel, and those cut that show ink; none of the first
        // is blank.
        const peg::PegRectangle shown = outer->clipRect();
        int32_t whole = 0, cutShowing = 0, wholeBlank = 0;
        for (CUIFHTMLItem* item : html->root()->children()) {
            if (!dynamic_cast<Html::CItemText*>(item)) continue;
            const int32_t top = item->absolutePosition().y, bottom = top + item->height() - 1;
            if (bottom < shown.top || top > shown.bottom) continue;
            int32_t inked = 0;
            for (int32_t y = std::max<int32_t>(top, shown.top); y <= std::min<int32_t>(bottom, shown.bottom); ++y)
                for (int32_t x = shown.left; x <= shown.right; ++x) inked += (kit.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
            const bool isWhole = top >= shown.top && bottom <= shown.bottom;
            whole += isWhole;
            wholeBlank += isWhole && inked == 0;
            cutShowing += !isWhole && inked > 0;
        }
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(wholeBlank, 0);
        EXPECT_EQ(cutShowing, c.cutShowing);
        peg::PegThing::destroy(outer);
    }
}

}  // namespace uif_tests
