#include "uif/cuiffader.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegrowcache.h"
#include "peg/pegscreen.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/cuifwidget.h"

namespace UIF {

namespace {

constexpr const char* kFaderSource = "cuiffader";

double eased(int32_t easing, double d, double t, double u) {
    switch (easing) {
        case 2:
            return -d * t * (t - 2);
        case 3:
            return d * t * t;
        case 4:
            if (u < 1) return d / 2 * u * u;
            return -d / 2 * ((u - 1) * ((u - 1) - 2) - 1);
        case 5:
            return d * (std::pow(t - 1, 3) + 1);
        case 6:
            return d * t * t * t;
        case 7:
            if (u < 1) return d / 2 * u * u * u;
            return d / 2 * (std::pow(u - 2, 3) + 2);
        case 8:
            return -d * (std::pow(t - 1, 4) - 1);
        case 9:
            return d * std::pow(t, 4);
        case 10:
            if (u < 1) return d / 2 * std::pow(u, 4);
            return -d / 2 * (std::pow(u - 2, 4) - 2);
        case 11:
            return d * (1 - std::pow(2.0, -10 * t));
        case 12:
            return d * std::pow(2.0, 10 * (t - 1));
        case 13:
            if (u < 1) return d / 2 * std::pow(2.0, 10 * (u - 1));
            return d / 2 * (2 - std::pow(2.0, -10 * (u - 1)));
        default:
            return 0;
    }
}

}  // namespace

// --- Fader ---

CUIFFader::CUIFFader(CUIFWidget* moved, int32_t direction, int32_t offsetX, int32_t offsetY, int32_t easing,
                     int32_t durationMs, IUIFActionCB* apply, int32_t snapshotMode)
    : easing_(easing),
      offsetX_(offsetX),
      offsetY_(offsetY),
      direction_(direction),
      snapshotMode_(snapshotMode),
      duration_(durationMs),
      moved_(moved) {
    TQX_CHECK_AS(moved != nullptr, kFaderSource);
    exchangeRetained(apply_, apply);
}

CUIFFader::CUIFFader(int32_t direction, int32_t originX, int32_t originY, int32_t offsetX, int32_t offsetY,
                     int32_t easing, int32_t durationMs, IUIFActionPosCB* position, IUIFActionCB* apply)
    : easing_(easing),
      offsetX_(offsetX),
      offsetY_(offsetY),
      direction_(direction),
      snapshotMode_(2),
      originX_(originX),
      originY_(originY),
      duration_(durationMs) {
    exchangeRetained(position_, position);
    exchangeRetained(apply_, apply);
}

CUIFFader::~CUIFFader() {
    clearPath();
    exchangeRetained(apply_, static_cast<IUIFActionCB*>(nullptr));
    exchangeRetained(position_, static_cast<IUIFActionPosCB*>(nullptr));
}

void CUIFFader::setApplyAction(IUIFActionCB* action) { exchangeRetained(apply_, action); }
void CUIFFader::setPositionAction(IUIFActionPosCB* action) { exchangeRetained(position_, action); }

void CUIFFader::perform(peg::PegThing*) {
    stop();
    buildPath();
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) {
        peg::PegMessage m;
        m.type = kStartMessage;
        m.target = this;
        queue->push(m);
    }
    running_ = true;
}

void CUIFFader::buildPath() {
    path_.clear();
    Point start{0, 0};
    Point end{0, 0};
    if (direction_ == 0) {
        start = {offsetX_, offsetY_};
    } else if (direction_ == 1) {
        end = {offsetX_, offsetY_};
    }
    int32_t n = duration_ / 50;
    if (n < 0) n = 1;
    // Under one tick the slide is only its end point.
    if (n > 0) {
        const double dx = end.x - start.x;
        const double dy = end.y - start.y;
        const int32_t easing = easing_ == 1 ? 11 : easing_;
        for (int32_t i = 0; i <= n; ++i) {
            if (easing == 0) {
                path_.push_back({static_cast<int32_t>(std::trunc(i * dx / n)) + start.x,
                                 static_cast<int32_t>(std::trunc(i * dy / n)) + start.y});
            } else if (easing >= 2 && easing <= 13) {
                const double t = static_cast<double>(i) / n;
                const double u = i / (n / 2.0);
                path_.push_back({static_cast<int32_t>(std::trunc(start.x + eased(easing, dx, t, u))),
                                 static_cast<int32_t>(std::trunc(start.y + eased(easing, dy, t, u)))});
            } else {
                path_.push_back({0, 0});
            }
        }
    }
    if (path_.empty() || !(path_.back() == end)) path_.push_back(end);
}

int32_t CUIFFader::message(const peg::PegMessage& message) {
    if (message.type == kStartMessage) {
        if (moved_) {
            for (peg::PegThing* up = moved_->parent(); up && up->type() == peg::kTypeWidget; up = up->parent()) {
                if (static_cast<CUIFWidget*>(up)->substituteBitmap()) {
                    running_ = false;
                    return 0;
                }
            }
        }
        if (!moved_ || moved_->hasStatus(peg::kStatusVisible)) {
            slides(true);
            if (step()) {
                running_ = true;
                if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->setTimer(this, kTimerId, 1, 1);
            }
            // A slide that ended in its first step waits for no tick.
            else {
                stop();
                slides(false);
            }
        } else {
            stop();
        }
        return 0;
    }
    if (message.type == peg::kMsgTimer && message.data == kTimerId) {
        if (!step()) stop();
    }
    return 0;
}

void CUIFFader::moveBy(int32_t dx, int32_t dy) {
    CUIFWidget::invalidateArea(moved_->clipRect());
    const peg::PegRectangle& r = moved_->realRect();
    moved_->resize(peg::PegRectangle::of(int64_t{r.left} + dx, int64_t{r.top} + dy, int64_t{r.right} + dx,
                                         int64_t{r.bottom} + dy));
    CUIFWidget::invalidateArea(moved_->clipRect());
}

bool CUIFFader::step() {
    if (index_ >= path_.size()) return false;
    const Point p = path_[index_];
    Point delta = p;
    if (index_ > 0) delta = {p.x - path_[index_ - 1].x, p.y - path_[index_ - 1].y};
    bool ended = false;
    if (delta.x != 0 || delta.y != 0) {
        if (moved_ && moved_->hasStatus(peg::kStatusVisible)) {
            int32_t mode = snapshotMode_;
            if (mode == 2 && direction_ == 0 && moved_->realRect().width() > 200) mode = 1;
            bool snapshot = false;
            peg::PegScreen* screen = peg::getPegScreen();
            if (mode == 1 && !moved_->substituteBitmap() && !moved_->clipRect().isEmpty() && screen) {
                screen->beginDraw(moved_);
                moved_->invalidate(false);
                CUIFWidget::flushInvalidArea();
                if (!capture_) capture_ = new peg::PegCapture;
                screen->capture(*capture_, moved_->clipRect());
                moved_->setSubstituteBitmap(&capture_->bitmap);
                snapshot = true;
            }
            moveBy(delta.x, delta.y);
            if (snapshot) {
                CUIFWidget::flushInvalidArea();
                screen->endDraw();
            }
        } else if (moved_) {
            ended = true;
        } else if (position_) {
            CUIFPosition position;
            position.dx = delta.x;
            position.dy = delta.y;
            position.x = originX_ + p.x;
            position.y = originY_ + p.y;
            position_->perform(nullptr, position);
        }
    }
    bool goesOn = false;
    if (!ended) {
        ++index_;
        goesOn = index_ < path_.size();
    }
    if (!goesOn && moved_ && moved_->substituteBitmap()) {
        moved_->setSubstituteBitmap(nullptr);
        if (direction_ == 0 && delta.x == 0 && delta.y == 0) moved_->invalidate(false);
    }
    return goesOn;
}

void CUIFFader::slides(bool on) {
    if (!moved_ || on == sliding_) return;
    sliding_ = on;
    if (on)
        peg::PegRowCache::beginSlide();
    else
        peg::PegRowCache::endSlide();
}

void CUIFFader::clearPath() {
    slides(false);
    running_ = false;
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->killTimer(this, kTimerId);
    path_.clear();
    index_ = 0;
    delete capture_;
    capture_ = nullptr;
}

void CUIFFader::stop() {
    if (!running_) return;
    if (moved_) {
        moved_->setSubstituteBitmap(nullptr);
        if (direction_ == 0) {
            const peg::PegPoint home = moved_->position();
            int32_t homeX = home.x;
            int32_t homeY = home.y;
            if (peg::PegThing* parent = moved_->parent()) {
                homeX += parent->realRect().left;
                homeY += parent->realRect().top;
            }
            const peg::PegRectangle& r = moved_->realRect();
            if (homeX != r.left || homeY != r.top) moveBy(homeX - r.left, homeY - r.top);
        }
    }
    clearPath();
    // The action may start this fader again: keep it alive meanwhile.
    if (IUIFActionCB* apply = apply_) {
        apply->retain();
        apply->perform(moved_);
        apply->release();
    }
}

// --- Fader model ---

CUIFFader::CModel::CModel(CUIFValueModel* inner) {
    if (!inner) inner = new CUIFDefaultValueModel;
    exchangeObserved(inner_, inner, static_cast<CUIFModelCB*>(this));
}

CUIFFader::CModel::~CModel() {
    registerExitFader(nullptr);
    exchangeObserved(inner_, static_cast<CUIFValueModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

void CUIFFader::CModel::registerExitFader(CUIFFader* fader) {
    if (fader == exit_) return;
    if (fader) fader->retain();
    CUIFFader* old = exit_;
    exit_ = fader;
    if (old) old->release();
}

void CUIFFader::CModel::setValue(float value) {
    if (value == inner_->value()) {
        notifyObservers();
        return;
    }
    if (!exit_) {
        inner_->setValue(value);
        return;
    }
    exit_->setApplyAction(new CActionApply(this, value));
    exit_->perform(nullptr);
}

CUIFFader::CModel::CActionRegisterExitValueFader::CActionRegisterExitValueFader(CModel* model, CUIFFader* fader)
    : model_(model) {
    TQX_CHECK_AS(model != nullptr, kFaderSource);
    if (fader) {
        fader->retain();
        fader_ = fader;
    }
}

CUIFFader::CModel::CActionRegisterExitValueFader::~CActionRegisterExitValueFader() {
    if (fader_) fader_->release();
}

}  // namespace UIF
