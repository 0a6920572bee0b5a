/*
 * Drives a password field through its demo page by tapping keys on its on-screen keyboard, then
 * checks the masked text, the MD5 measure, the encrypted envelope and the notifications the field
 * posts. The fixture builds a window, sets the demo page as its root, makes it key and visible and
 * takes the page's field, which is first responder with its keyboard shown when each test starts.
 * The helpers reach the keyboard through the field's delegate, so they only work for a field that
 * still has one. Other tests check that no route except the kit keyboard changes the password, and
 * that no freed memory keeps it.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <gtest/gtest.h>
#include "EnvelopeReader.h"
#include "Keyboard.h"
#include "KeyboardNotifications.h"
#include "NotificationCenter.h"
#include "OpenSslCli.h"
#include "PasswordFieldDemoPage.h"
#include "PasswordTextField.h"
#include "PasswordTextFieldDelegate.h"
#include "QxTest.h"
#include "SecretScan.h"
#include "Touch.h"
#include "View.h"
#include "Window.h"

using namespace kb;

namespace {
// Each typed character shows in the field's text as one of these, and a default field also reports
// it as its mask character.
const QString kMask = QStringLiteral("●");

// Collects the names of the notifications the default centre holds, in posting order, so a test
// can compare the whole sequence at once.
QStringList postedNames() {
    QStringList names;
    for (const pf::Notification& note : pf::NotificationCenter::defaultCenter().posted()) names << note.name;
    return names;
}

class SecureField : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        window = std::make_unique<pf::Window>();
        // The page gets the window as its second argument and becomes root before the window is
        // made key, so each test starts with the field focused and its keyboard shown, as the
        // typing test's first assertions expect.
        page = new PasswordFieldDemoPage({}, window.get());
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        field = page->field();
    }
    void TearDown() override {
        // The window is reset before the base class tears down, so the page and field it holds are
        // gone first.
        window.reset();
        QxTest::TearDown();
    }
    // The cast gives null if the delegate's keyboard is another kind, and with the kit keyboard
    // off the delegate itself is null (see the defaults test), so this helper only serves the
    // fixture's field.
    Keyboard* keyboard() const { return dynamic_cast<Keyboard*>(field->passwordTextFieldDelegate()->keyboard()); }
    bool type(const QString& text) {
        QString error;
        // EXPECT is used rather than ASSERT so the helper can return the outcome; callers wrap it
        // in ASSERT_TRUE to stop the test, and the driver's error text is printed on failure.
        const bool typed = pf::Touch::type(field, text, &error);
        EXPECT_TRUE(typed) << error.toStdString();
        return typed;
    }
    void tapKey(int key) {
        QString error;
        // Taps the centre of the key's frame; the ASSERT only leaves this helper, so the caller
        // carries on after a failed tap.
        ASSERT_TRUE(pf::Touch::tapAt(keyboard(), keyboard()->keyFrame(key).center(), &error)) << error.toStdString();
    }

    std::unique_ptr<pf::Window> window;
    PasswordFieldDemoPage* page = nullptr;
    PasswordTextField* field = nullptr;
};
}

TEST_F(SecureField, DefaultsAndTheFieldWithoutItsModel) {
    PasswordTextField fresh;
    EXPECT_EQ(fresh.minLength(), 6u);
    EXPECT_EQ(fresh.maxLength(), 12u);
    EXPECT_EQ(fresh.maskChar(), kMask);
    EXPECT_FALSE(fresh.kbdRandom());
    EXPECT_TRUE(fresh.passwordMode());
    EXPECT_EQ(fresh.encryptType(), 0u);
    EXPECT_FALSE(fresh.clearOnBecomeFirstResponder());
    EXPECT_TRUE(fresh.keyboardHiddenOnOKKeyClicked());
    EXPECT_TRUE(fresh.isSecureTextEntry());
    EXPECT_EQ(fresh.getVertion(), 2u);
    EXPECT_EQ(fresh.accepts(), QStringLiteral("[:print:]+"));
    // Only the first character of a longer string is kept, and an empty string leaves the previous
    // mask character in place.
    fresh.setMaskChar("*#");
    EXPECT_EQ(fresh.maskChar(), "*");
    fresh.setMaskChar("");
    EXPECT_EQ(fresh.maskChar(), "*");

    // From here the field has no delegate, and the checks record what each call answers in that
    // state, including a kbdRandom that now reads true.
    fresh.setUsePasswordKeyboard(false);
    EXPECT_EQ(fresh.passwordTextFieldDelegate(), nullptr);
    EXPECT_TRUE(fresh.getValue("20240101120000").isNull());
    EXPECT_EQ(fresh.verify(), 0);
    EXPECT_EQ(fresh.maxLength(), 12u);
    EXPECT_TRUE(fresh.kbdRandom());
    EXPECT_EQ(fresh.getComplexDegree(), 'W');
    fresh.setMaxLength(3); // nowhere to go
    EXPECT_EQ(fresh.maxLength(), 12u);
}

TEST_F(SecureField, TheDriverTypesByTappingKeysAcrossLayouts) {
    ASSERT_TRUE(field->isFirstResponder());
    ASSERT_TRUE(pf::isShown(keyboard()));
    // The keyboard sits on the bottom edge of a 320 by 568 screen and is 215 high, so its top is
    // at 568 - 215 = 353.
    EXPECT_EQ(keyboard()->geometry(), QRect(0, 568 - 215, 320, 215));
    // Upper and lower case, a digit, a brace, a space and a question mark, so the driver has to
    // switch layouts to reach every key.
    ASSERT_TRUE(type("Ab1{ x?"));
    EXPECT_EQ(field->text(), kMask.repeated(7));
    EXPECT_EQ(field->getLength(), 7);
    // The measure is the MD5 of the plain text in upper-case hex, compared with the digest from
    // the OpenSSL command line.
    EXPECT_EQ(field->getMeasureValue().toLatin1(), OpenSslCli::digestHex("md5", "Ab1{ x?").toUpper());
    EXPECT_EQ(keyboard()->keyboardType(), 3);

    // The pads have no letters to reach.
    field->setKbdType(5);
    QString error;
    // On kbdType 5, '7' is typed (length goes from 7 to 8) before 'a' fails, so the driver stops
    // at the first unreachable character and names it in the error.
    EXPECT_FALSE(pf::Touch::type(field, "7a", &error));
    EXPECT_TRUE(error.contains("'a'")) << error.toStdString();
    EXPECT_EQ(field->getLength(), 8);
}

TEST_F(SecureField, TypedKeysOpenAsTheEnvelopeForTheServer) {
    // A 1024-bit test key pair: the field gets the modulus, and the test keeps the private half to
    // open the envelope.
    const TestKeyPair& key = testKey(1024);
    field->setEncryptType(92);
    ASSERT_TRUE(type("kq7!z2"));
    EXPECT_TRUE(field->getValue("20240101120000").isNull()); // no modulus yet
    EXPECT_EQ(field->lastError(), "The application platform modulus is missing!");
    field->setApplicationPlatformModulus(QString::fromLatin1(key.modulusHex));
    // The opened plaintext is 'S', then the string given to getValue, then a colon and the typed
    // password.
    const OpenedEnvelope opened = openEnvelope(field->getValue("20240101120000").toLatin1(), key);
    ASSERT_TRUE(opened.ok);
    EXPECT_EQ(opened.plaintext, QByteArray("S20240101120000:kq7!z2"));
}

TEST_F(SecureField, EveryOtherRoadOfInputIsSwallowed) {
    ASSERT_TRUE(type("ab"));
    QApplication::clipboard()->setText("pasted");
    // A hardware key press and a backspace are sent straight to the widget, without going through
    // the kit keyboard.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(field, &letter);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field, &back);
    for (QKeySequence::StandardKey k : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::SelectAll}) {
        const QKeyCombination combo = QKeySequence(k)[0];
        // Qt sends ShortcutOverride before the KeyPress, and both are sent so the field is offered
        // paste, cut and select-all by either route.
        QKeyEvent override(QEvent::ShortcutOverride, combo.key(), combo.keyboardModifiers());
        QApplication::sendEvent(field, &override);
        QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers());
        QApplication::sendEvent(field, &press);
    }
    // An input method commit, a direct insertText and deleteBackward, a drop and a middle-button
    // release each try to change the text.
    QInputMethodEvent composing;
    composing.setCommitString("ime");
    QApplication::sendEvent(field, &composing);
    field->insertText("typed"); // the system keyboard's road
    field->deleteBackward();
    QMimeData dragged;
    dragged.setText("dropped");
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    QMouseEvent middle(QEvent::MouseButtonRelease, QPointF(10, 10), field->mapToGlobal(QPointF(10, 10)),
                       Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(field, &middle);
    EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(field->acceptDrops());

    // After all of the above only the two typed characters remain, both masked, and the measure is
    // still the MD5 of 'ab'.
    EXPECT_EQ(field->text(), kMask.repeated(2));
    EXPECT_EQ(field->getMeasureValue().toLatin1(), OpenSslCli::digestHex("md5", "ab").toUpper());
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted"); // nothing copied or cut out
}

TEST_F(SecureField, NotificationsOfKeysClearAndEditing) {
    auto& centre = pf::NotificationCenter::defaultCenter();
    centre.clearPosted();
    // Each tapped key posts one notification, so three keys give three.
    ASSERT_TRUE(type("abc"));
    ASSERT_EQ(centre.posted().size(), 3u);
    // The third note carries the new length 3, the previous length 2 and the field itself.
    const QVariantMap third = centre.posted()[2].userInfo;
    EXPECT_EQ(third.value(notification::kCurrentLengthKey).toULongLong(), 3u);
    EXPECT_EQ(third.value(notification::kOldLengthKey).toULongLong(), 2u);
    EXPECT_EQ(third.value(notification::kTextFieldKey).value<QObject*>(), field);

    centre.clearPosted();
    tapKey(27); // back
    EXPECT_EQ(field->text(), kMask.repeated(2));
    EXPECT_EQ(centre.posted().back().userInfo.value(notification::kOldLengthKey).toULongLong(), 3u);

    centre.clearPosted();
    QString textWhenPosted;
    // The observer reads the text while the notification is posted, so the empty string shows that
    // clear() empties the field before posting.
    QObject observer;
    centre.addObserver(&observer, notification::kPasswordChanged,
                       [&](const pf::Notification&) { textWhenPosted = field->text(); });
    field->clear();
    ASSERT_EQ(postedNames(), QStringList{notification::kPasswordChanged});
    EXPECT_EQ(centre.posted()[0].userInfo.value(notification::kCurrentLengthKey).toULongLong(), 0u);
    EXPECT_EQ(centre.posted()[0].userInfo.value(notification::kOldLengthKey).toULongLong(), 2u);
    EXPECT_EQ(textWhenPosted, "");
    field->clear(); // nothing to clear: nothing posted
    EXPECT_EQ(centre.posted().size(), 1u);

    // OK: editing ends (the keyboard goes), then the OK notification.
    centre.clearPosted();
    // With keyboardHiddenOnOKKeyClicked at its default of true, the field resigns and the keyboard
    // hides before the OK notification.
    tapKey(30);
    EXPECT_EQ(postedNames(), (QStringList{notification::kEndEditing, notification::kOKKeyClicked}));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(pf::isShown(keyboard()));

    // Focus with clearOnBecomeFirstResponder: an empty password posts nothing, a typed one is cleared.
    field->setClearOnBecomeFirstResponder(true);
    centre.clearPosted();
    field->becomeFirstResponder();
    // With nothing typed, focusing posts neither a password change nor BeginEditing.
    EXPECT_TRUE(postedNames().isEmpty());
    ASSERT_TRUE(type("xy"));
    field->resignFirstResponder();
    centre.clearPosted();
    field->becomeFirstResponder();
    // With 'xy' typed, the clear happens first and its notification comes before BeginEditing.
    EXPECT_EQ(postedNames(), (QStringList{notification::kPasswordChanged, notification::kBeginEditing}));
    EXPECT_EQ(field->getLength(), 0);
}

TEST_F(SecureField, ThePadSwapsInWithoutEditingNotifications) {
    auto& centre = pf::NotificationCenter::defaultCenter();
    centre.clearPosted();
    // Swapping to kbdType 5 while focused keeps first responder and posts nothing, and the pad is
    // 200 high instead of 215.
    field->setKbdType(5);
    EXPECT_TRUE(postedNames().isEmpty());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(keyboard()->geometry(), QRect(0, 568 - 200, 320, 200));
    ASSERT_TRUE(type("2468"));
    tapKey(13); // hide
    EXPECT_FALSE(field->isFirstResponder());
    // Hiding from the pad ends editing just as the OK key does, and the digits typed on the pad
    // count toward the measure.
    EXPECT_EQ(postedNames().back(), notification::kEndEditing);
    EXPECT_EQ(field->getMeasureValue().toLatin1(), OpenSslCli::digestHex("md5", "2468").toUpper());
}

TEST_F(SecureField, TheSystemKeyboardRoadWithTheKitKeyboardOff) {
    pf::TextField plain;
    // The false second argument leaves the delegate without a kit keyboard, so no input view is
    // set and the text field's own insertText and deleteBackward feed the model.
    PasswordTextFieldDelegate model(&plain, false);
    EXPECT_EQ(model.keyboard(), nullptr);
    EXPECT_EQ(plain.inputView(), nullptr);
    plain.deleteBackward(); // a delete on an empty password is ignored
    EXPECT_EQ(model.textLength(), 0u);
    plain.insertText("abcd");
    EXPECT_EQ(plain.text(), "abcd");
    plain.deleteBackward();
    EXPECT_EQ(plain.text(), "abc");
    // After 'abcd' and one delete the model holds 'abc', which matches its MD5 measure.
    EXPECT_EQ(model.getMeasureValue().toLatin1(), OpenSslCli::digestHex("md5", "abc").toUpper());
    model.setValue("hello");
    EXPECT_EQ(plain.text(), "hello");
    EXPECT_EQ(model.textLength(), 5u);
    plain.setSecureTextEntry(true);
    model.setValue("other"); // never on a secure field
    EXPECT_EQ(model.textLength(), 5u);
    // Once the field is secure, a typed character enters as the mask while the earlier value stays
    // visible.
    plain.insertText("x");
    EXPECT_EQ(plain.text(), "hello" + kMask);
}

TEST_F(SecureField, NoFreedBlockKeepsTheTypedPassword) {
    // The scan must also watch OpenSSL's allocations, so the envelope path is covered.
    ASSERT_TRUE(SecretScan::watchesOpenSsl());
    const TestKeyPair& key = testKey(1024);
    {
        // Watches freed memory for the whole password and for a part of it until the leak count is
        // read.
        SecretScan scan({"Zq7marker9x", "marker9"});
        field->setEncryptType(92);
        field->setApplicationPlatformModulus(QString::fromLatin1(key.modulusHex));
        // One character per call, so no single string handed to the driver holds the whole
        // password.
        for (const char* c = "Zq7marker9x"; *c; ++c) ASSERT_TRUE(type(QString(QChar(*c))));
        EXPECT_FALSE(field->getValue("20240101120000").isNull());
        EXPECT_EQ(field->verify(), 0);
        EXPECT_FALSE(field->getMeasureValue().isNull());
        // The back key, then destroying the window, releases every object that held the password
        // before the leaks are counted.
        tapKey(27);
        window.reset(); // the page, the field, its model and the keyboard
        EXPECT_EQ(scan.leaks(), 0);
    }
}

TEST_F(SecureField, ASecondFingerAfterTheOKKeyTypesNothingOnTheClosedKeyboard) {
    Keyboard* k = keyboard();
    const QPointF ok = k->keyFrame(30).center(), q = k->keyFrame(0).center();
    k->touchesBegan({{ok, ok}});
    k->touchesBegan({{q, q}}); // commits OK: editing ends, the keyboard goes
    // After the keyboard closes, no touch is tracked, no key popup is left and the second finger
    // has typed nothing.
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(k->touches().empty());
    EXPECT_EQ(k->popup(), nullptr);
    EXPECT_EQ(field->getLength(), 0);
}
