/*
 * Implements the secure field. The constructor shuts off drops, the context menu and input
 * methods, and creates the model that owns the password and the drawn keyboard. Most properties
 * pass to the model through two macros, which fall back to fixed answers without a model. The
 * event overrides swallow key, input-method, mouse, drag and shortcut input. The base placeholder
 * is painted transparent, and paintEvent draws the placeholder itself.
 */
#include "PasswordTextField.h"
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include "Font.h"
#include "PasswordFieldTypist.h"
#include "PasswordTextFieldDelegate.h"
#include "ViewFrame.h"

namespace kb {

namespace {
const QColor kPlaceholderGrey(187, 187, 187);
}

// A null frame leaves the geometry to the parent, and the kit keyboard is on.
PasswordTextField::PasswordTextField(QWidget* parent) : PasswordTextField(QRectF(), parent, true) {}

PasswordTextField::PasswordTextField(const QRectF& frame, QWidget* parent, bool usePasswordKeyboard)
    : pf::TextField(parent) {
    if (!frame.isNull()) pf::setFrame(this, frame);
    // Called by every field; registration happens only the first time.
    PasswordFieldTypist::install();
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Creates the model, which makes itself this field's delegate and puts its keyboard in as the
    // input view.
    setUsePasswordKeyboard(usePasswordKeyboard);
}

// Clears the field's delegate pointer while the model still exists, then destroys the model.
PasswordTextField::~PasswordTextField() { setUsePasswordKeyboard(false); }

void PasswordTextField::setUsePasswordKeyboard(bool use) {
    // Repeating the current value does nothing, so a second true keeps the existing model and its
    // password.
    if (use == usePasswordKeyboard()) return;
    if (use) {
        model_ = std::make_unique<PasswordTextFieldDelegate>(this, true);
        return;
    }
    // The delegate is cleared only if it is still the model, so a delegate set later by other code
    // stays.
    if (delegate() == model_.get()) setDelegate(nullptr);
    model_.reset();
}

// Without a model, each generated getter returns `fallback` and each generated setter does
// nothing.
#define KB_FORWARD(Type, getter, setter, modelGetter, modelSetter, fallback) \
    Type PasswordTextField::getter() const { return model_ ? Type(model_->modelGetter()) : Type(fallback); } \
    void PasswordTextField::setter(Type value) { if (model_) model_->modelSetter(value); }

KB_FORWARD(uint32_t, contentType, setContentType, contentType, setContentType, 0)
KB_FORWARD(bool, passwordMode, setPasswordMode, passwordMode, setPasswordMode, true)
KB_FORWARD(uint32_t, encryptType, setEncryptType, encryptType, setEncryptType, 0)
KB_FORWARD(int32_t, kbdType, setKbdType, keyboardType, setKeyboardType, 0)
KB_FORWARD(uint32_t, minLength, setMinLength, minLength, setMinLength, 6)
KB_FORWARD(uint32_t, maxLength, setMaxLength, maxLength, setMaxLength, 12)
KB_FORWARD(bool, kbdRandom, setKbdRandom, randomKeyboard, setRandomKeyboard, true)
KB_FORWARD(int32_t, mode, setMode, mode, setMode, 0)
KB_FORWARD(bool, showNumberKeyboardTipBar, setShowNumberKeyboardTipBar, showNumberKeyboardTipBar,
           setShowNumberKeyboardTipBar, false)
#undef KB_FORWARD

#define KB_FORWARD_TEXT(getter, setter, modelGetter, modelSetter) \
    QString PasswordTextField::getter() const { return model_ ? model_->modelGetter() : QString(); } \
    void PasswordTextField::setter(const QString& value) { if (model_) model_->modelSetter(value); }

KB_FORWARD_TEXT(accepts, setAccepts, accepts, setAccepts)
KB_FORWARD_TEXT(dictionaryWords, setDictionaryWords, dictionaryWords, setDictionaryWords)
KB_FORWARD_TEXT(applicationPlatformModulus, setApplicationPlatformModulus, applicationPlatformModulus,
                setApplicationPlatformModulus)
KB_FORWARD_TEXT(encryptionPlatformModulus, setEncryptionPlatformModulus, encryptionPlatformModulus,
                setEncryptionPlatformModulus)
#undef KB_FORWARD_TEXT

QString PasswordTextField::maskChar() const { return model_ ? model_->maskChar() : QStringLiteral("\u25CF"); }

void PasswordTextField::setMaskChar(const QString& mask) {
    if (model_ && !mask.isEmpty()) model_->setMaskChar(mask.left(1));
}

void PasswordTextField::setValue(const QString& plain) {
    if (model_) model_->setValue(plain);
}

void PasswordTextField::clear() {
    if (model_) model_->clear();
}

// The timestamp is stored on the model before getValue(), which builds the enciphered value, and
// it remains there for later calls.
QString PasswordTextField::getValue(const QString& timestamp) {
    if (!model_) return {};
    model_->setTimestamp(timestamp);
    return model_->getValue();
}

QString PasswordTextField::getValueWithPan(const QString& timestamp, const QString& accountNumber) {
    if (!model_) return {};
    model_->setTimestamp(timestamp);
    return model_->getPasswordWithPan(accountNumber);
}

QString PasswordTextField::getMeasureValue() const { return model_ ? model_->getMeasureValue() : QString(); }
int16_t PasswordTextField::verify() const { return model_ ? model_->verify() : 0; }
int16_t PasswordTextField::getLength() const {
    // Without a model, the length is that of the field's own text.
    return int16_t(model_ ? model_->textLength() : size_t(text().size()));
}
char PasswordTextField::getComplexDegree() const { return model_ ? model_->getComplexDegree() : 'W'; }
QString PasswordTextField::lastError() const { return model_ ? model_->lastError() : QString(); }

void PasswordTextField::drawPlaceholderInRect(QPainter& painter, const QRectF& rect) const {
    // With nothing set, the font is the 15-point system font and the colour is grey 187.
    const QFont font = placeholderFont_.value_or(pf::systemFont(15));
    painter.setFont(font);
    painter.setPen(placeholderColor_.isValid() ? placeholderColor_ : kPlaceholderGrey);
    const double textHeight = QFontMetricsF(font).height();
    // Centres one line of text vertically. For example, a 44-point rect and an 18-point line put
    // the text 13 points below the rect's top.
    painter.drawText(QRectF(rect.x(), rect.y() + (rect.height() - textHeight) / 2, rect.width(), textHeight),
                     Qt::AlignLeft | Qt::AlignTop, placeholderText());
}

void PasswordTextField::paintEvent(QPaintEvent* event) {
    pf::TextField::paintEvent(event); // its own placeholder pen is transparent (see event())
    // The placeholder shows only while the field is empty and a placeholder text is set.
    if (!text().isEmpty() || placeholderText().isEmpty()) return;
    QPainter painter(this);
    // The placeholder is drawn inside the contents rect less the text margins, moved 2 points
    // right.
    drawPlaceholderInRect(painter, QRectF(contentsRect().marginsRemoved(textMargins())).adjusted(2, 0, 0, 0));
}

bool PasswordTextField::event(QEvent* e) {
    switch (e->type()) {
    // Accepting the override keeps the key from firing application shortcuts and delivers it as a
    // key press, which keyPressEvent drops. Returning true skips the base handler.
    case QEvent::ShortcutOverride: // paste, copy, cut, select all: no edit actions on a secure field
        e->accept();
        return true;
    case QEvent::PaletteChange:
    case QEvent::Polish:
        // setPalette sends another PaletteChange; this check makes that second pass stop here.
        if (palette().color(QPalette::PlaceholderText) != Qt::transparent) {
            QPalette p = palette();
            p.setColor(QPalette::PlaceholderText, Qt::transparent);
            setPalette(p);
        }
        break;
    default: break;
    }
    return pf::TextField::event(e);
}

// Every other road of input is swallowed: only the drawn keyboard types here.
void PasswordTextField::keyPressEvent(QKeyEvent* e) { e->accept(); }
void PasswordTextField::keyReleaseEvent(QKeyEvent* e) { e->accept(); }
void PasswordTextField::inputMethodEvent(QInputMethodEvent* e) { e->accept(); }
QVariant PasswordTextField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Reporting ImEnabled as false tells the input method that this widget takes no text.
    return query == Qt::ImEnabled ? QVariant(false) : pf::TextField::inputMethodQuery(query);
}
void PasswordTextField::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }
// Ignoring the enter event refuses the drag, so no move or drop follows for this widget.
void PasswordTextField::dragEnterEvent(QDragEnterEvent* e) { e->ignore(); }
void PasswordTextField::dragMoveEvent(QDragMoveEvent* e) { e->ignore(); }
void PasswordTextField::dropEvent(QDropEvent* e) { e->ignore(); }

// A touch only gives the field the focus: no cursor moves, no selection, no
// pasting of the selection with the middle button.
void PasswordTextField::mousePressEvent(QMouseEvent* e) {
    // Only the left button gives the focus; every press is accepted so the base never moves the
    // cursor.
    if (e->button() == Qt::LeftButton) becomeFirstResponder();
    e->accept();
}
void PasswordTextField::mouseMoveEvent(QMouseEvent* e) { e->accept(); }
void PasswordTextField::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void PasswordTextField::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

} // namespace kb
