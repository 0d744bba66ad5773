#include "pfgwin32/coperatingitemlist.h"

#include "pfgwin32/coperatingitemcontrol.h"
#include "platform/controlwindows.h"

namespace PFGWin32 {

namespace {
COperatingItemList*& current() {
    static COperatingItemList* list = nullptr;
    return list;
}
}  // namespace

COperatingItemList& COperatingItemList::instance() {
    if (current() == nullptr) current() = new COperatingItemList();
    return *current();
}

void COperatingItemList::attach(platform::ControlWindows* windows) {
    delete current();
    current() = new COperatingItemList();
    current()->windows_ = windows;
    if (windows == nullptr) return;
    platform::ControlWindows::Handlers handlers;
    handlers.onSet = [](int window, bool enter) { instance().onSet(window, enter); };
    handlers.onMoved = [](int window, int x, int y) { instance().onMoved(window, x, y); };
    handlers.onClosed = [](int window) { instance().onClosed(window); };
    handlers.onListSelection = [] { instance().applySelection(); };
    windows->setHandlers(std::move(handlers));
}

void COperatingItemList::nextPosition(int& x, int& y) {
    x = cursorX_;
    y = cursorY_;
    advance(50);
}

void COperatingItemList::noteSettable() {
    if (cursorY_ != 0) advance(25);
}

void COperatingItemList::advance(int pixels) {
    cursorY_ += pixels;
    if (windows_ != nullptr && cursorY_ >= windows_->screenHeight() - 80) {
        cursorY_ = 0;
        cursorX_ += COperatingItemControl::kWidth;
    }
}

void COperatingItemList::add(COperatingItemControl* control, bool shown) {
    if (windows_ == nullptr || control == nullptr) return;
    if (!listCreated_) {
        listCreated_ = true;
        windows_->createList("List of Controls", windows_->screenWidth() - kListWidth, 0, kListWidth,
                             windows_->screenHeight());
    }
    windows_->addListEntry(control->getName(), shown);
    byTitle_[control->getName()] = control;
    byWindow_[control->getWindow()] = control;
}

void COperatingItemList::applySelection() {
    if (windows_ == nullptr) return;
    for (const auto& [title, selected] : windows_->listEntries()) {
        auto it = byTitle_.find(title);
        if (it != byTitle_.end()) it->second->setVisible(selected);
    }
}

COperatingItemControl* COperatingItemList::controlOf(int window) const {
    auto it = byWindow_.find(window);
    return it == byWindow_.end() ? nullptr : it->second;
}

void COperatingItemList::select(const std::string& title, bool selected) {
    if (windows_ != nullptr) windows_->selectListEntry(title, selected);
}

void COperatingItemList::onSet(int window, bool) {
    // Enter and "Set" send only where an input item made the control settable.
    if (COperatingItemControl* control = controlOf(window)) control->sendTypedValue();
}

void COperatingItemList::onMoved(int window, int x, int y) {
    if (COperatingItemControl* control = controlOf(window)) control->storePosition(x, y);
}

void COperatingItemList::onClosed(int window) {
    COperatingItemControl* control = controlOf(window);
    if (control == nullptr) return;
    control->setVisible(false);
    select(control->getName(), false);
}

}  // namespace PFGWin32
