/*
 * Opens and closes the sewing-advice window and keeps its program-wide state in file-level
 * variables, which all window objects share. show() builds the widget tree and waits inside a
 * modal dialog; a close() during that time clears the state and destroys the root, which ends the
 * dialog and lets show() return. Callers without a window object go through requestWindow, which
 * needs a factory set beforehand.
 */
#include "uicsew/iuicsewwinmuseguide.h"

#include "fatal/assertionfailed.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uicutil/uiwindialog.h"
#include "uif/cuifdialog.h"
#include "uif/cuifwidget.h"

namespace UICSew {

namespace {

IUICSewWinMuseGuide::IFactory* gFactory = nullptr;
bool gShown = false;
UIF::CUIFWidget* gShownWindow = nullptr;

}  // namespace

IUICSewWinMuseGuide::IUICSewWinMuseGuide(CUICSewMuseGuide* museGuide) : museGuide_(museGuide) {
    TQX_CHECK(museGuide_ != nullptr);
}

IUICSewWinMuseGuide::~IUICSewWinMuseGuide() = default;

void IUICSewWinMuseGuide::show() {
    if (gShown) {
        close();
        return;
    }
    gShown = true;
    gShownWindow = createRootWidget();
    resetMuseGuide();
    peg::PegThing* parent = UICUtil::dialogParent();
    if (gShownWindow == nullptr || parent == nullptr || peg::getPresentationManager() == nullptr) return;
    // Modal: the window's object, and the close action its buttons hold, outlive the dialog.
    UIF::CUIFWidget* root = gShownWindow;
    (new UIF::CUIFDialog(root))->show(parent);
    // Clears the state just when it still belongs to this dialog. After a close() it is already
    // cleared, and a window opened since then must not be forgotten.
    if (gShownWindow == root) {
        gShown = false;
        gShownWindow = nullptr;
    }
}

void IUICSewWinMuseGuide::close() {
    if (!gShown) return;
    gShown = false;
    if (gShownWindow == nullptr) return;
    // The dialog ends when its content goes.
    gShownWindow->destroyLater();
    gShownWindow = nullptr;
}

void IUICSewWinMuseGuide::resetMuseGuide() { museGuide_->resetReceiverBinding(); }

bool IUICSewWinMuseGuide::isShown() { return gShown; }

void IUICSewWinMuseGuide::setFactory(IFactory* factory) {
    TQX_CHECK(gFactory == nullptr);
    gFactory = factory;
}

void IUICSewWinMuseGuide::deleteFactory() {
    TQX_CHECK(gFactory != nullptr);
    delete gFactory;
    gFactory = nullptr;
}

bool IUICSewWinMuseGuide::hasFactory() { return gFactory != nullptr; }

void IUICSewWinMuseGuide::requestWindow(CUICSewMuseGuide* museGuide) {
    TQX_CHECK(gFactory != nullptr);
    gFactory->showWindow(museGuide);
}

}  // namespace UICSew
