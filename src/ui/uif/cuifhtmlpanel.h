#pragma once
// Shows help and text pages in a small HTML subset: the page named by openPage comes from the
// registered stream factory, is parsed into items, laid out to the panel's width and scrolls
// with the panel's scroll model. Dragging scrolls; a tap on a link opens the linked page (or
// runs the script of a "script://" link); a history with forward and back buttons goes back.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "uif/cuifhtmlitem.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpanel.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifbitmapcb.h"

namespace UIF {

class CUIFButton;
class CUIFValueModel;
class IUIFBitmapProvider;

class CUIFHTMLPanel : public CUIFPanel {
public:
    // From a pool of blocks of the class's own size; any other size is fatal.
    static void* operator new(size_t size);
    static void operator delete(void* address);
    // Any element: the attribute text and the tag name ("!" and empty for the generic kinds).
    class CItemDefault : public CUIFHTMLItem {
    public:
        explicit CItemDefault(const char* tag = "") : tag_(tag) {}
        CUIFHTMLItem* clone() override { return new CItemDefault(tag_.c_str()); }
        size_t parse(const char* text, size_t length) override;
        const std::string* attributes() override { return &attributes_; }
        void draw(Point origin, CUIFHTMLPanel* panel) override;
        Point layout(Point cursor, int32_t width) override;
        const std::string& tag() const { return tag_; }

    protected:
        // The width attribute's cap on the width (a percentage of the nearest ancestor's width).
        int32_t cappedWidth(int32_t width);
        void drawBackground(Point origin, CUIFHTMLPanel* panel);
        void drawChildren(Point origin, CUIFHTMLPanel* panel);

    private:
        std::string attributes_;
        std::string tag_;
    };

    // Character data, with entities replaced; placeholders "$$name$$" show a model's text.
    class CItemText : public CUIFHTMLItem, public CUIFModelCB {
    public:
        ~CItemText() override;
        CUIFHTMLItem* clone() override { return new CItemText; }
        size_t parse(const char* text, size_t length) override;
        Point layout(Point cursor, int32_t width) override;
        void draw(Point origin, CUIFHTMLPanel* panel) override;
        void modelChanged() override;
        const std::string& text() const { return text_; }
        const std::vector<std::string>& lines() const { return lines_; }
        // The line with its placeholders replaced.
        std::string substitute(const std::string& line);

    private:
        CUIFValueModel* model(const std::string& name);

        std::vector<std::string> lines_;
        std::string text_;
        std::map<std::string, CUIFValueModel*> models_;
        CUIFHTMLPanel* panel_ = nullptr;
    };

    class CItemImg : public CItemDefault, public IUIFBitmapCB {
    public:
        CItemImg() : CItemDefault("img") {}
        ~CItemImg() override;
        CUIFHTMLItem* clone() override { return new CItemImg; }
        size_t parse(const char* text, size_t length) override;
        Point layout(Point cursor, int32_t width) override;
        void draw(Point origin, CUIFHTMLPanel* panel) override;
        bool click(Point point) override;
        bool drag(bool pressed, Point point, int32_t dx, int32_t dy) override;
        void bitmapChanged(IUIFBitmapProvider* provider) override;
        IUIFBitmapProvider* provider() const { return provider_; }

    private:
        IUIFBitmapProvider* provider_ = nullptr;
    };

    class CItemBR : public CItemDefault {
    public:
        CItemBR() : CItemDefault("br") {}
        CUIFHTMLItem* clone() override { return new CItemBR; }
        Point layout(Point cursor, int32_t width) override;
    };

    class CItemP : public CItemDefault {
    public:
        CItemP() : CItemDefault("p") {}
        CUIFHTMLItem* clone() override { return new CItemP; }
        Point layout(Point cursor, int32_t width) override;
    };

    class CItemLI : public CItemDefault {
    public:
        CItemLI() : CItemDefault("li") {}
        CUIFHTMLItem* clone() override { return new CItemLI; }
        Point layout(Point cursor, int32_t width) override;
        void draw(Point origin, CUIFHTMLPanel* panel) override;

    private:
        int32_t indent_ = 20;
    };

    class CItemUL : public CItemDefault {
    public:
        CItemUL() : CItemDefault("ul") {}
        CUIFHTMLItem* clone() override { return new CItemUL; }
        Point layout(Point cursor, int32_t width) override;
    };

    class CItemTable : public CItemDefault {
    public:
        CItemTable() : CItemDefault("table") {}
        CUIFHTMLItem* clone() override { return new CItemTable; }
        Point layout(Point cursor, int32_t width) override;
    };

    class CItemTR : public CItemDefault {
    public:
        CItemTR() : CItemDefault("tr") {}
        CUIFHTMLItem* clone() override { return new CItemTR; }
        Point layout(Point cursor, int32_t width) override;
    };

    class CItemB : public CItemDefault {
    public:
        CItemB() : CItemDefault("b") {}
        CUIFHTMLItem* clone() override { return new CItemB; }
        int32_t font(CUIFColor& colour, bool bold) override;
    };

    class CItemFont : public CItemDefault {
    public:
        CItemFont() : CItemDefault("font") {}
        CUIFHTMLItem* clone() override { return new CItemFont; }
        int32_t font(CUIFColor& colour, bool bold) override;
    };

    class CItemA : public CItemDefault {
    public:
        CItemA() : CItemDefault("a") {}
        CUIFHTMLItem* clone() override { return new CItemA; }
        int32_t font(CUIFColor& colour, bool bold) override;
    };

    // Takes the place and size of the image whose "usemap" names it.
    class CItemMap : public CItemDefault {
    public:
        CItemMap() : CItemDefault("map") {}
        CUIFHTMLItem* clone() override { return new CItemMap; }
        Point layout(Point cursor, int32_t) override { return cursor; }
        void draw(Point, CUIFHTMLPanel*) override {}
        void resolve() override;
        Point position() override { return bound_ ? bound_->position() : Point{}; }
        int32_t width() override { return bound_ ? bound_->width() : 0; }
        int32_t height() override { return bound_ ? bound_->height() : 0; }
        CUIFHTMLItem* bound() const { return bound_; }

    private:
        CUIFHTMLItem* bound_ = nullptr;
    };

    // A rectangle of an image map: x1 <= x < x2, y1 <= y < y2 of the image.
    class CItemArea : public CItemDefault {
    public:
        CItemArea() : CItemDefault("area") {}
        CUIFHTMLItem* clone() override { return new CItemArea; }
        size_t parse(const char* text, size_t length) override;
        Point layout(Point cursor, int32_t) override { return cursor; }
        void draw(Point, CUIFHTMLPanel*) override {}
    };

    // Goes forward (0) or back (1) in the history; updates its button.
    class CScrollHistoryItem : public IUIFActionCB {
    public:
        CScrollHistoryItem(CUIFHTMLPanel* panel, CUIFButton* button, uint8_t direction);
        void perform(peg::PegThing* source) override;
        void updateButton();
        void detach() { panel_ = nullptr; }

    private:
        uint8_t direction_;
        CUIFButton* button_;
        CUIFHTMLPanel* panel_;
    };

    class CActionClearHistory : public IUIFActionCB {
    public:
        explicit CActionClearHistory(CUIFHTMLPanel* panel) : panel_(panel) {}
        void perform(peg::PegThing*) override { panel_->clearHistory(); }

    private:
        CUIFHTMLPanel* panel_;
    };

    static constexpr const char* kHourglass = "hourglass_small";

    CUIFHTMLPanel(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    CUIFHTMLPanel(int16_t x, int16_t y, int16_t width, int16_t height, CUIFPresentationModel* model, uint16_t id,
                  uint16_t style);
    ~CUIFHTMLPanel() override;

    int32_t message(const peg::PegMessage& message) override;
    void drawBitmaps() override;
    bool picturesCover() override { return false; }
    peg::PegRectangle backgroundCover() override { return {}; }
    void computeClientRect() override;

    void openPage(const char* name, bool record);
    // The page a name opens: its last part, with ".htm" when it names no extension.
    static std::string pageNameOf(const char* name);
    // The height of the named page laid out at the width; 0 when no page of that name is found.
    static int32_t pageHeight(const char* name, int32_t width);
    void setForwardButton(CUIFButton* button);
    void setBackButton(CUIFButton* button);
    void goForward();
    void goBack();
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ < static_cast<int32_t>(history_.size()) - 1; }
    void clearHistory();
    IUIFActionCB* createClearHistoryAction() { return new CActionClearHistory(this); }
    static void initPrototypes();

    const std::vector<std::string>& history() const { return history_; }
    const std::string& page() const { return page_; }
    CUIFHTMLItem* root() const { return root_; }
    // Follows a link: hourglass on it, then the script or the page it names.
    void followLink(CUIFHTMLItem* link, const std::string& href);
    // Called with the point of a tap (no drag) that neither follows a link nor is taken by an
    // item of the page.
    void setPlainTapHandler(std::function<void(const peg::PegPoint&)> handler) { plainTap_ = std::move(handler); }

private:
    void updateHistoryButtons();
    void deleteRoot();

    std::vector<std::string> history_;
    int32_t index_ = -1;
    int16_t minimumHeight_;
    peg::PegPoint linkMark_{};
    std::string page_;
    CUIFHTMLItem* root_ = nullptr;
    CScrollHistoryItem* forward_ = nullptr;
    CScrollHistoryItem* back_ = nullptr;
    std::function<void(const peg::PegPoint&)> plainTap_;
};

}  // namespace UIF
