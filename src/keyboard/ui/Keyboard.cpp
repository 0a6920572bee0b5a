/*
 * Draws the secure keyboard and turns touches into keystrokes. Qt touch and mouse events become
 * Finger reports in event() and the mouse handlers. touchesBegan, touchesMoved, touchesEnded and
 * touchesCancelled match these reports against touches_ by location. Ending a touch commits its
 * key through validation, which either sends a masked character to the delegate or runs the key's
 * action. Each handler calls refresh after changing touches_, which repaints and keeps a balloon
 * over the first held key. Key rectangles come from KeyboardLayout in design units and are scaled
 * by scale(); on pads without a tip bar they are also lifted by keyShift().
 */
#include "Keyboard.h"
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>
#include "Font.h"
#include "KeyboardArtwork.h"
#include "KeyboardLayout.h"
#include "KeytopImage.h"
#include "MaskWords.h"
#include "PasswordTextField.h"
#include "PasswordTextFieldDelegate.h"
#include "Screen.h"

namespace kb {

namespace {
// 55 units is the tip bar's band: a pad is 255 units tall with it and 200 without, and the OK
// key's bottom at 249 lands at 194.
constexpr double kPadShift = 55; // a pad without its tip bar is drawn this much higher
// The tip bar shows at most this many dots; longer text still shows 15.
constexpr int kTipDots = 15;
const QColor kBackground(217, 220, 222);
const QColor kShadow(89, 89, 89);

QFont keyFont(int points) {
    QFont font = pf::systemFont(points);
    font.setWeight(QFont::Light);
    return font;
}

// Text centred in a rectangle, 2 points above the middle.
void drawCentred(QPainter& p, const QRectF& r, const QString& text, int points, const QColor& colour) {
    p.setFont(keyFont(points));
    p.setPen(colour);
    p.drawText(r.translated(0, -2), Qt::AlignCenter, text);
}

// The shift is subtracted in units before scaling, so at s = 1.5 a pad key at y 61 with shift 55
// lands at y 9.
QRectF scaled(const QRectF& r, double s, double shift = 0) {
    return QRectF(r.x() * s, (r.y() - shift) * s, r.width() * s, r.height() * s);
}

// A 22-unit outline with its point at `at` and an X inside; the pen width is divided by s so the
// stroke stays one point thick after scaling.
void drawBackKey(QPainter& p, const QPointF& at, double s) {
    QPainterPath outline;
    outline.moveTo(0, 0);
    for (QPointF pt : {QPointF(7, 7), QPointF(22, 7), QPointF(22, -7), QPointF(7, -7), QPointF(0, 0)})
        outline.lineTo(pt);
    outline.moveTo(9, 4);
    outline.lineTo(17, -4);
    outline.moveTo(9, -4);
    outline.lineTo(17, 4);
    p.save();
    p.translate(at);
    p.scale(s, s);
    p.setPen(QPen(Qt::black, 1.0 / s));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.restore();
}

// The arrow is 16 units tall, with its tip on the key's vertical centre line and its top (height -
// 16) / 2 below the key's top.
void drawShiftArrow(QPainter& p, const QRectF& key, double s, bool filled) {
    const QPolygonF arrow({{0, 0}, {-10, 10}, {-4, 10}, {-4, 16}, {4, 16}, {4, 10}, {10, 10}});
    p.save();
    p.translate(key.center().x(), key.top() + (key.height() - 16) / 2);
    p.scale(s, s);
    p.setPen(QPen(Qt::black, 1.0 / s));
    p.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    p.drawPolygon(arrow);
    p.restore();
}
}

// For example, a 375-point-wide screen gives 1.171875; landscape gives -1, which create turns into
// a null keyboard.
double Keyboard::scale() {
    const QRectF b = pf::Screen::bounds();
    return b.width() > b.height() ? -1 : b.width() / 320;
}

Keyboard* Keyboard::create(bool random, int type, KeyboardDelegate* delegate) {
    if (scale() < 0) return nullptr;
    return new Keyboard(random, type, delegate);
}

Keyboard::Keyboard(bool random, int type, KeyboardDelegate* delegate)
    : random_(random), type_(type), delegate_(delegate) {
    const double s = scale();
    setObjectName(QStringLiteral("keyboard"));
    // Pads start at 255 units, the height with a tip bar; setKeyboardType later sizes them by the
    // delegate's tip-bar choice.
    setFixedSize(qRound(320 * s), qRound((KeyboardLayout::isPad(type) ? 255 : 215) * s));
    setFocusPolicy(Qt::NoFocus); // a key press must not take the focus from the field
    setAttribute(Qt::WA_AcceptTouchEvents);
    hide();
}

// The balloon may be a child of the parent widget, so it would not be destroyed along with this
// view.
Keyboard::~Keyboard() { removePopup(); }

void Keyboard::setRandomKeyboard(bool random) {
    // A repeated true returns here, so the keys are not reshuffled under the user.
    if (random == random_) return;
    random_ = random;
    // The character tables are process-wide, so this reorders or restores the keys of every
    // keyboard.
    if (random) KeyboardLayout::shuffle();
    else KeyboardLayout::restore();
    refresh();
}

void Keyboard::setKeyboardType(int type) {
    type_ = type;
    const double s = scale();
    const bool tipBar = delegate_ && delegate_->showNumberKeyboardTipBar();
    const QSize size(qRound(320 * s), qRound(KeyboardLayout::height(type, tipBar) * s));
    // Shift and switch keep 215 units, so they return here without repainting; the touch handlers
    // that call validation repaint afterwards.
    if (this->size() == size) return;
    setFixedSize(size);
    replaceKeyboardType();
}

void Keyboard::replaceKeyboardType() {
    auto* model = dynamic_cast<PasswordTextFieldDelegate*>(delegate_);
    pf::TextField* field = model ? model->textField() : nullptr;
    // Only a field that is editing needs this: it resigns and becomes first responder again,
    // flagged as a replacement, so the view is presented at its new size.
    if (field && field->isFirstResponder()) {
        model->setReplaceKeyboard(true);
        field->resignFirstResponder();
        field->becomeFirstResponder();
    }
    refresh();
}

// The number of design units every key is lifted by: 55 on a pad with its tip bar hidden,
// otherwise 0.
double Keyboard::keyShift() const {
    const bool tipBar = delegate_ && delegate_->showNumberKeyboardTipBar();
    return KeyboardLayout::isPad(type_) && !tipBar ? kPadShift : 0;
}

QRectF Keyboard::keyFrame(int key) const {
    const std::span<const KeyRecord> keys = KeyboardLayout::keys(type_);
    if (key < 0 || size_t(key) >= keys.size()) return {};
    return scaled(keys[size_t(key)].rect, scale(), keyShift());
}

int Keyboard::find(const QPointF& point) const {
    const double s = scale();
    // Undoes the scale and the shift: 9 points at s = 1.5 on a shifted pad maps back to unit 61.
    const QPointF u(point.x() / s, point.y() / s + keyShift());
    const std::span<const KeyRecord> keys = KeyboardLayout::keys(type_);
    if (KeyboardLayout::isPad(type_)) {
        // With the tip bar hidden, key 0 lies above the view, so it is skipped and cannot be hit.
        for (size_t k = keyShift() > 0 ? 1 : 0; k < keys.size(); ++k)
            if (keys[k].rect.contains(u)) return int(k);
        return KeyboardLayout::kNoKey;
    }
    for (size_t k = 0; k < keys.size(); ++k) {
        // Widening by 3 units each side covers the 6-unit gaps between columns; heightening by 4
        // each way covers the 7-unit gaps between rows, and where rows overlap by a unit the
        // earlier key wins.
        QRectF r = keys[k].rect.adjusted(-3, -4, 3, 4);
        // Keys 10 and 18 end the indented second row. Key 10 spans 19–45, is widened to 16–48 and
        // then to 0–48; key 18 reaches 320, so the row meets both edges.
        if (k == 10) r.setLeft(r.left() - 16);
        if (k == 18) r.setRight(r.right() + 16);
        if (r.contains(u)) return int(k);
    }
    return KeyboardLayout::kNoKey;
}

bool Keyboard::isHighLighted(int key) const {
    for (const TouchEntry& e : touches_)
        if (e.isHighlighted && e.index == key) return true;
    return false;
}

// Entries match by exact point equality, so a caller must pass the very point last stored for that
// finger.
std::vector<TouchEntry>::iterator Keyboard::entryAt(const QPointF& point) {
    return std::find_if(touches_.begin(), touches_.end(), [&](const TouchEntry& e) { return e.location == point; });
}

void Keyboard::touchesBegan(const QList<Finger>& fingers) {
    for (const Finger& f : fingers) {
        const int key = find(f.location);
        // A touch that begins off every key gets no entry, so its later moves and its release find
        // nothing.
        if (key == KeyboardLayout::kNoKey) continue;
        // A second finger commits the key of the first at once.
        auto held = std::find_if(touches_.begin(), touches_.end(), [](const TouchEntry& e) { return e.isHighlighted; });
        if (held != touches_.end()) {
            const int heldKey = int(held->index);
            // validation can hide the keyboard, and hideEvent then clears touches_; the entry is
            // erased first, and comparing the hidden state detects that case.
            const bool wasHidden = isHidden();
            touches_.erase(held);
            validation(heldKey);
            if (isHidden() && !wasHidden) return; // that key closed the keyboard
        }
        // Each new entry starts highlighted, and refresh moves the balloon to it.
        touches_.push_back({f.location, true, key});
        refresh();
    }
}

void Keyboard::touchesMoved(const QList<Finger>& fingers) {
    for (const Finger& f : fingers) {
        for (auto it = touches_.begin(); it != touches_.end();) {
            // The entry is found by where this finger was last reported and follows it to the new
            // key, so sliding across keys changes which key will be committed.
            if (it->location != f.previousLocation) { ++it; continue; }
            const int key = find(f.location);
            if (key == KeyboardLayout::kNoKey) {
                it = touches_.erase(it); // slid off every key: nothing will be typed
            } else {
                it->location = f.location;
                it->index = key;
                ++it;
            }
            refresh();
        }
    }
}

// The key committed is the one the entry last rested on; the lift point itself is not looked up.
void Keyboard::touchesEnded(const QList<Finger>& fingers) {
    for (const Finger& f : fingers) {
        auto it = entryAt(f.previousLocation);
        if (it == touches_.end()) continue;
        const int key = int(it->index);
        // Erased before validation because a committed hide key can clear touches_ through
        // hideEvent, which would leave `it` dangling.
        touches_.erase(it);
        validation(key);
        refresh();
    }
}

void Keyboard::touchesCancelled(const QList<Finger>& fingers) {
    for (const Finger& f : fingers) {
        auto it = entryAt(f.previousLocation);
        if (it == touches_.end()) continue;
        // A cancelled touch is dropped without committing anything.
        touches_.erase(it);
        refresh();
    }
}

void Keyboard::validation(int key) {
    // Unknown keys and a missing delegate commit nothing. Pad special keys are matched by fixed
    // index first; any other pad key is a digit or the point.
    if (key == KeyboardLayout::kNoKey || !delegate_) return;
    if (KeyboardLayout::isPad(type_)) {
        if (key == KeyboardLayout::kTipBarKey) return;
        if (key == KeyboardLayout::kPadBackKey) return delegate_->backspace();
        if (key == KeyboardLayout::kPadClearKey) return delegate_->clear();
        if (key == KeyboardLayout::padHideKey(type_)) return hideField();
        if (key == KeyboardLayout::padOKKey(type_)) return delegate_->enter();
        return sendCharacter(key);
    }
    switch (key) {
    // Shift toggles the case within a family: 0↔1 and 2↔3.
    case KeyboardLayout::kShiftKey: return setKeyboardType(type_ == 0 ? 1 : type_ == 1 ? 0 : type_ == 2 ? 3 : 2);
    case KeyboardLayout::kBackKey: return delegate_->backspace();
    // Switch goes from either letter type to symbols 2, and from either symbol type back to lower
    // case 0.
    case KeyboardLayout::kSwitchKey: return setKeyboardType(type_ <= 1 ? 2 : 0);
    case KeyboardLayout::kSpaceKey:
        // Space has no table entry, so its character is masked here directly.
        delegate_->appendCharacter(uint16_t(u' ' ^ maskForPosition(delegate_->textLength())));
        return;
    case KeyboardLayout::kOKKey: return delegate_->enter();
    default: return sendCharacter(key);
    }
}

void Keyboard::sendCharacter(int key) {
    const QChar c = KeyboardLayout::character(type_, key);
    if (c.isNull()) return;
    // The UTF-16 unit is XORed with the mask for the current text length, which is the index the
    // character will occupy: with 3 characters typed, position 3.
    delegate_->appendCharacter(uint16_t(c.unicode() ^ maskForPosition(delegate_->textLength())));
}

void Keyboard::hideField() {
    auto* model = dynamic_cast<PasswordTextFieldDelegate*>(delegate_);
    // Hiding goes through the field, by ending its editing, rather than by hiding this view.
    if (model && model->textField()) model->textField()->resignFirstResponder();
}

void Keyboard::refresh() {
    update();
    // The balloon follows the first highlighted entry and is removed when no entry is held.
    auto held = std::find_if(touches_.begin(), touches_.end(), [](const TouchEntry& e) { return e.isHighlighted; });
    if (held == touches_.end()) return removePopup();
    addPopupToKey(int(held->index));
}

void Keyboard::removePopup() {
    // Deleting the object also nulls the QPointer popup_, and the caption label goes with it as
    // the balloon's child.
    if (popup_) delete popup_.data();
}

void Keyboard::addPopupToKey(int key) {
    // Any old balloon is removed first, so at most one shows.
    removePopup();
    if (!KeyboardLayout::isKnownType(type_)) {
        qDebug("Unknown keyboard type!\n");
        return;
    }
    const QChar c = KeyboardLayout::character(type_, key);
    // Balloons are shown only for character keys of the letter and symbol types.
    if (KeyboardLayout::isPad(type_) || c.isNull() || key == KeyboardLayout::kSpaceKey) return;
    const double s = scale();
    const QRectF r = KeyboardLayout::keys(type_)[size_t(key)].rect;
    // The row's end keys, 0 and 9, get their own balloon kinds and a 4-unit shift inward; every
    // other key uses kind 1.
    const int kind = key == 0 ? 2 : key == 9 ? 0 : 1;
    const double dx = key == 0 ? 4 : key == 9 ? -4 : 0;
    // For key 0 (x 3, width 26, y 6, height 46) the centre is x 3 + 13 + 4 = 20 and y 6 − 23 + 10
    // = −7 units, above the keyboard's top edge.
    const QPointF centre(s * (r.x() + r.width() / 2 + dx), s * (r.y() - r.height() / 2 + 10));
    // The top row's balloons reach above the keyboard, so they lie on the
    // keyboard's parent, which does not clip them to the keyboard.
    QWidget* host = parentWidget() ? parentWidget() : this;
    auto* balloon = new QLabel(host);
    // The balloon ignores the mouse, so presses still reach the keyboard beneath it.
    balloon->setAttribute(Qt::WA_TransparentForMouseEvents);
    balloon->setPixmap(QPixmap::fromImage(KeytopImage::create(kind, s, pf::Screen::scale())));
    const QSizeF size(KeytopImage::kWidth * s, KeytopImage::kHeight * s);
    balloon->setGeometry(QRectF(mapTo(host, centre) - QPointF(size.width() / 2, size.height() / 2), size).toRect());
    auto* caption = new QLabel(QString(c), balloon);
    caption->setFont(pf::systemFont(36));
    caption->setAlignment(Qt::AlignCenter);
    // The caption is lifted 20 units, so the character is centred above the balloon's middle.
    caption->setGeometry(QRectF(0, -20 * s, size.width(), size.height()).toRect());
    popup_ = balloon;
    // The keyboard is raised within its parent, and then the balloon above it, so the keyboard
    // does not cover the balloon.
    raise();
    balloon->show();
    balloon->raise();
}

void Keyboard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden keyboard holds no touches and no balloon, so it reappears with nothing pressed.
    touches_.clear();
    removePopup();
}

void Keyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kBackground);
    drawKeys(p);
    // For an unknown type the background and keys are still drawn, but its key list is empty; only
    // the captions are skipped.
    if (!KeyboardLayout::isKnownType(type_)) {
        qDebug("Unknown keyboard type!\n");
        return;
    }
    if (KeyboardLayout::isPad(type_)) drawPadCaptions(p);
    else drawCharacters(p);
}

void Keyboard::drawKeys(QPainter& p) const {
    const double s = scale(), shift = keyShift();
    const std::span<const KeyRecord> keys = KeyboardLayout::keys(type_);
    for (size_t k = shift > 0 ? 1 : 0; k < keys.size(); ++k) {
        const KeyRecord& key = keys[k];
        // A held key takes its highlighted colour; the shadow is a 1-unit strip along the key's
        // bottom.
        p.fillRect(scaled(key.rect, s, shift), isHighLighted(int(k)) ? key.highlighted : key.normal);
        if (key.shadow) p.fillRect(scaled(key.shadowRect, s, shift), kShadow);
    }
}

void Keyboard::drawCharacters(QPainter& p) const {
    const double s = scale();
    const std::span<const KeyRecord> keys = KeyboardLayout::keys(type_);
    for (size_t k = 0; k < keys.size(); ++k) {
        const QRectF r = keyFrame(int(k));
        switch (int(k)) {
        case KeyboardLayout::kShiftKey:
            // Letter types show an arrow, filled for upper case (type 1); symbol types show a text
            // caption instead.
            if (type_ <= 1) drawShiftArrow(p, r, s, type_ == 1);
            else drawCentred(p, r, QStringLiteral("换"), 19, Qt::black);
            break;
        case KeyboardLayout::kBackKey:
            drawBackKey(p, QPointF(r.x() + (r.width() - 22 * s) / 2, r.y() + r.height() / 2), s);
            break;
        case KeyboardLayout::kSwitchKey:
            drawCentred(p, r, type_ <= 1 ? QStringLiteral("?123") : QStringLiteral("ABC"), 19, Qt::black);
            break;
        case KeyboardLayout::kSpaceKey: p.drawImage(r, KeyboardArtwork::spaceLogo()); break;
        case KeyboardLayout::kOKKey:
            // The OK caption is white on the green key but black while held, because the held
            // colour is white.
            drawCentred(p, r, QStringLiteral("完成"), 19, isHighLighted(int(k)) ? Qt::black : Qt::white);
            break;
        default: drawCentred(p, r, QString(KeyboardLayout::character(type_, int(k))), 20, Qt::black);
        }
    }
}

void Keyboard::drawPadCaptions(QPainter& p) const {
    const double s = scale();
    const std::span<const KeyRecord> keys = KeyboardLayout::keys(type_);
    // keyShift is 0 exactly when the tip bar shows, so dots are drawn only then.
    if (keyShift() == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const size_t dots = std::min<size_t>(delegate_ ? delegate_->textLength() : 0, kTipDots);
        // Dots have a 6-unit radius and their centres are 20 units apart starting at x 27, so the
        // fifteenth dot is at x 307.
        for (size_t j = 0; j < dots; ++j) p.drawEllipse(QPointF((27 + 20 * double(j)) * s, 31 * s), 6 * s, 6 * s);
    }
    // The loop starts at 1 because the tip bar key has no caption.
    for (size_t k = 1; k < keys.size(); ++k) {
        const QRectF r = keyFrame(int(k));
        if (int(k) == KeyboardLayout::kPadBackKey) {
            drawBackKey(p, QPointF(r.x() + (r.width() - 22 * s) / 2, r.y() + r.height() / 2), s);
        } else if (int(k) == KeyboardLayout::kPadClearKey) {
            drawCentred(p, r, QStringLiteral("清除"), 19, Qt::black);
        } else if (int(k) == KeyboardLayout::padHideKey(type_)) {
            drawCentred(p, r, QStringLiteral("隐藏"), 19, Qt::black);
        } else if (int(k) == KeyboardLayout::padOKKey(type_)) {
            // The tick sits 27 units in and 65 down inside the 73 × 92 OK key, below the centred
            // caption.
            p.drawImage(QRectF(r.x() + 27 * s, r.y() + 65 * s, 20 * s, 20 * s), KeyboardArtwork::okIcon());
            drawCentred(p, r, QStringLiteral("完成"), 19, isHighLighted(int(k)) ? Qt::black : Qt::white);
        } else {
            drawCentred(p, r, QString(KeyboardLayout::character(type_, int(k))), 20, Qt::black);
        }
    }
}

bool Keyboard::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* te = static_cast<QTouchEvent*>(e);
        QList<Finger> began, moved, ended;
        for (const QEventPoint& point : te->points()) {
            // Where the finger is, from the window's coordinates, and where it
            // was at its last report here.
            const QPointF at = mapFrom(window(), point.scenePosition());
            // A finger new to fingers_ reports its own point as its previous one.
            const Finger f{at, fingers_.value(point.id(), at)};
            if (point.state() == QEventPoint::Released) fingers_.remove(point.id());
            else fingers_.insert(point.id(), at);
            // Stationary points go into no list.
            if (point.state() == QEventPoint::Pressed) began.append(f);
            else if (point.state() == QEventPoint::Updated) moved.append(f);
            else if (point.state() == QEventPoint::Released) ended.append(f);
        }
        if (e->type() == QEvent::TouchCancel) {
            // The platform cancels the whole sequence: every finger still tracked.
            QList<Finger> all;
            // Each entry's own location is passed as the previous point, so entryAt finds every
            // entry.
            for (const TouchEntry& entry : touches_) all.append({entry.location, entry.location});
            fingers_.clear();
            touchesCancelled(all);
        } else {
            // Within one event, presses are handled before moves and moves before releases.
            if (!began.isEmpty()) touchesBegan(began);
            if (!moved.isEmpty()) touchesMoved(moved);
            if (!ended.isEmpty()) touchesEnded(ended);
        }
        // Accepting the event keeps the rest of the touch sequence coming to this widget.
        e->accept();
        return true;
    }
    default: return QWidget::event(e);
    }
}

void Keyboard::mousePressEvent(QMouseEvent* e) {
    // The mouse acts as a single finger; mouseLast_ keeps its last point so later reports match
    // the entry by location.
    mouseLast_ = e->position();
    touchesBegan({{e->position(), e->position()}});
}

void Keyboard::mouseMoveEvent(QMouseEvent* e) {
    // Moves without the left button held are hover and are ignored.
    if (!(e->buttons() & Qt::LeftButton)) return;
    const QPointF previous = mouseLast_;
    mouseLast_ = e->position();
    touchesMoved({{e->position(), previous}});
}

void Keyboard::mouseReleaseEvent(QMouseEvent* e) {
    touchesEnded({{e->position(), mouseLast_}});
}

} // namespace kb
