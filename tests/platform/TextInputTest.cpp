/*
 * Tests that pf::TextField and pf::TextView ask their delegate before each change of text.
 * DigitsOnly logs each question as location,length,replacement and lets a field change only while
 * the result stays at most 11 digits. Typing through ui::type or raw key presses goes through the
 * hook, but setText does not. A field whose delegate refuses to begin editing takes no typing at
 * all.
 */
#include <QKeyEvent>
#include <QApplication>
#include <QRegularExpression>
#include "View.h"
#include "QxTest.h"
#include "QtPrinters.h"
#include "TextField.h"
#include "TextView.h"
#include "Touch.h"
#include "Window.h"

namespace {
// Takes at most 11 digits, as a mobile-number field does, and logs every question.
class DigitsOnly : public QObject, public pf::TextFieldDelegate, public pf::TextViewDelegate {
public:
    QStringList asked;
    int returns = 0, began = 0, ended = 0;
    // The change is tried on a copy of the text. For example, "13" with "a" at 2 gives "13a",
    // which is refused for its non-digit. A refusal keeps the text unchanged, so the next
    // character is asked at the same location.
    bool textFieldShouldChangeCharacters(pf::TextField* f, int loc, int len, const QString& rep) override {
        asked << QString("%1,%2,%3").arg(loc).arg(len).arg(rep);
        const QString after = f->text().replace(loc, len, rep);
        return after.size() <= 11 && !after.contains(QRegularExpression("\\D"));
    }
    bool textFieldShouldReturn(pf::TextField*) override { ++returns; return true; }
    void textFieldDidBeginEditing(pf::TextField*) override { ++began; }
    void textFieldDidEndEditing(pf::TextField*) override { ++ended; }
    // Only an exact "x" is refused; everything else passes, deletions included.
    bool textViewShouldChangeText(pf::TextView*, int loc, int len, const QString& rep) override {
        asked << QString("%1,%2,%3").arg(loc).arg(len).arg(rep);
        return rep != "x";
    }
};

class TextInputTest : public QxTest {
protected:
    pf::Window window;
    DigitsOnly delegate;
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
    }
    // Sends only a key press, synchronously and straight to the widget, with text as the typed
    // characters.
    static void key(QWidget* w, int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
};
}

TEST_F(TextInputTest, TypingGoesThroughTheShouldChangeHookCharacterByCharacter) {
    auto* field = new pf::TextField(QRectF(10, 10, 200, 30), &window);
    field->setDelegate(&delegate);
    EXPECT_TRUE(ui::type(field, "13a8"));
    EXPECT_EQ(field->text(), "138");
    // "a" is refused, so "8" is also asked at location 2.
    EXPECT_EQ(delegate.asked, (QStringList{"0,0,1", "1,0,3", "2,0,a", "2,0,8"}));
    EXPECT_EQ(delegate.began, 1);
    pf::endEditing(&window);
    EXPECT_EQ(delegate.ended, 1);
    EXPECT_FALSE(field->isFirstResponder());
    // The field keeps "138" and appends to it, so eleven digits are reached after "00138000".
    EXPECT_TRUE(ui::type(field, "001380000999"));
    EXPECT_EQ(field->text(), "13800138000"); // the twelfth digit was refused
    field->setText("123456789012345");       // code is not asked
    EXPECT_EQ(field->text(), "123456789012345");
}

TEST_F(TextInputTest, KeysAskTheHookWithTheirRange) {
    auto* field = new pf::TextField(QRectF(10, 10, 200, 30), &window);
    field->setDelegate(&delegate);
    field->setText("1380");
    field->setCursorPosition(2);
    // Backspace at cursor 2 removes character 1, asking "1,1," and leaving "180" with the cursor
    // at 1.
    key(field, Qt::Key_Backspace);
    // "5" goes in at 1, giving "1580"; "q" is then asked at 2 and refused.
    key(field, Qt::Key_5, "5");
    key(field, Qt::Key_Q, "q");
    field->setSelection(0, 2);
    // Delete on the selection 0 to 2 asks "0,2," and leaves "80".
    key(field, Qt::Key_Delete);
    // Return calls textFieldShouldReturn and changes no text, so it adds no question.
    key(field, Qt::Key_Return, "\r");
    EXPECT_EQ(delegate.asked, (QStringList{"1,1,", "1,0,5", "2,0,q", "0,2,"}));
    EXPECT_EQ(field->text(), "80");
    EXPECT_EQ(delegate.returns, 1);
    // Moves the cursor to the end of "80" without selecting, so deleteBackward removes the "0" at
    // index 1.
    field->end(false);
    field->deleteBackward();
    EXPECT_EQ(delegate.asked.last(), "1,1,");
    EXPECT_EQ(field->text(), "8");
}

TEST_F(TextInputTest, SecureFieldShowsNoText) {
    pf::TextField field;
    field.setSecureTextEntry(true);
    field.setText("demo1234");
    EXPECT_EQ(field.text(), "demo1234");
    // The displayed text differs from the real text but has the same length of 8.
    EXPECT_NE(pf::displayedText(&field), QString("demo1234"));
    EXPECT_EQ(pf::displayedText(&field)->size(), 8);
}

TEST_F(TextInputTest, FieldRefusingToBeginEditingTakesNoTyping) {
    struct Closed : QObject, pf::TextFieldDelegate {
        bool textFieldShouldBeginEditing(pf::TextField*) override { return false; }
    } closed;
    auto* field = new pf::TextField(QRectF(10, 10, 200, 30), &window);
    field->setDelegate(&closed);
    QString why;
    // Touch::type reports failure and writes the reason into why.
    EXPECT_FALSE(pf::Touch::type(field, "1", &why));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(why.contains("refuses editing"));
}

TEST_F(TextInputTest, TextViewAsksItsHookToo) {
    auto* view = new pf::TextView(QRectF(10, 60, 300, 100), &window);
    view->setDelegate(&delegate);
    EXPECT_TRUE(ui::type(view, "axb"));
    EXPECT_EQ(view->text(), "ab");
    // As with the field, the refused "x" means "b" is asked at location 1.
    EXPECT_EQ(delegate.asked, (QStringList{"0,0,a", "1,0,x", "1,0,b"}));
    // Once the view is not editable, insertText leaves the text as it was.
    view->setEditable(false);
    view->insertText("c");
    EXPECT_EQ(view->text(), "ab");
}
