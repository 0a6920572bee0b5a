/*
 * Drives the on-screen keyboard through its touch handlers and checks key geometry, what each key
 * sends, layout switching, hit testing, the press balloon, the number pads and shuffling. A
 * recording delegate removes the per-position mask from each character, so the tests compare plain
 * text. Layout types 0 to 3 are the letter and symbol boards and 4 and 5 the number pads. The
 * frames assume a 320-point-wide screen.
 */
#include <QApplication>
#include <QImage>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QLabel>
#include <gtest/gtest.h>
#include "Keyboard.h"
#include "KeyboardLayout.h"
#include "MaskWords.h"
#include "QxTest.h"

using namespace kb;

namespace {
// Records what the keyboard sends, unmasked.
class RecordingDelegate : public KeyboardDelegate {
public:
    void appendCharacter(uint16_t masked) override {
        // The mask for the current length is applied before length is increased, so the nth
        // character is unmasked with position n's mask.
        sent += QChar(uint16_t(masked ^ maskForPosition(length)));
        ++length;
    }
    void backspace() override { sent += "<back>"; }
    void enter() override { sent += "<ok>"; }
    size_t textLength() const override { return length; }
    void clear() override { sent += "<clear>"; }
    void reloadKeyboard() override {}
    bool showNumberKeyboardTipBar() const override { return tipBar; }
    QString sent;
    size_t length = 0;
    bool tipBar = false;
};

class KeyboardView : public QxTest {
protected:
    std::unique_ptr<Keyboard> make(int type) {
        // The type given to create is also set again through setKeyboardType before the keyboard
        // is used.
        std::unique_ptr<Keyboard> k(Keyboard::create(false, type, &delegate));
        k->setKeyboardType(type);
        return k;
    }
    QPointF centre(const Keyboard& k, int key) const { return k.keyFrame(key).center(); }
    void tap(Keyboard& k, const QPointF& at) {
        // Each touch is given as a pair of points, the current point and the previous one; a tap
        // begins and ends at the same point.
        k.touchesBegan({{at, at}});
        k.touchesEnded({{at, at}});
    }
    QString typed(int type, int key) {
        // Only the recorded text is cleared: length keeps counting across calls, so later
        // characters are unmasked at later positions.
        delegate.sent.clear();
        auto k = make(type);
        tap(*k, centre(*k, key));
        return delegate.sent;
    }
    RecordingDelegate delegate;
};
}

TEST_F(KeyboardView, LetterGeometryAndWhatEachKeySends) {
    struct Case { int type; int key; QRectF rect; QString sends; };
    const Case cases[] = {
        {0, 0, {3, 6, 26, 46}, "q"},      {0, 9, {291, 6, 26, 46}, "p"},
        {0, 10, {19, 59, 26, 46}, "a"},   {0, 18, {275, 59, 26, 46}, "l"},
        {0, 20, {51, 112, 26, 46}, "z"},  {0, 26, {243, 112, 26, 46}, "m"},
        {1, 20, {51, 112, 26, 46}, "Z"},  {2, 10, {19, 59, 26, 46}, "`"},
        {2, 26, {243, 112, 26, 46}, "+"}, {3, 14, {147, 59, 26, 46}, "\\"},
        {3, 20, {51, 112, 26, 46}, "\""}, {3, 26, {243, 112, 26, 46}, "?"},
        {0, 27, {281, 112, 36, 46}, "<back>"}, {0, 29, {83, 165, 154, 46}, " "},
        {2, 30, {243, 165, 74, 46}, "<ok>"},
    };
    for (const Case& c : cases) {
        auto k = make(c.type);
        EXPECT_EQ(k->keyFrame(c.key), c.rect) << c.type << "/" << c.key; // s is 1 on the 320-point screen
        EXPECT_EQ(typed(c.type, c.key), c.sends) << c.type << "/" << c.key;
    }
}

TEST_F(KeyboardView, EveryCharacterKeyOfTheLettersAndSymbols) {
    const QString rows[] = {"qwertyuiopasdfghjklzxcvbnm", "QWERTYUIOPASDFGHJKLZXCVBNM",
                            "1234567890`~!@#$%^&*()-_=+", "1234567890{}[]\\|:;'\",.<>/?"};
    for (int type = 0; type < 4; ++type) {
        QString all;
        for (int key = 0; key <= 26; ++key) {
            // Key 19 is the shift key, which sends nothing.
            if (key == 19) continue;
            const QString sent = typed(type, key);
            all += sent;
            // Keys are 26 wide on a 32-unit pitch, with rows starting at x = 3, 19 and 51. For
            // example, key 14 lies at 19 + 32 × 4 = 147.
            const double x = key < 10 ? 3 + 32 * key : key < 19 ? 19 + 32 * (key - 10) : 51 + 32 * (key - 20);
            const double y = key < 10 ? 6 : key < 19 ? 59 : 112;
            EXPECT_EQ(make(type)->keyFrame(key), QRectF(x, y, 26, 46)) << type << "/" << key;
        }
        EXPECT_EQ(all, rows[type]) << type;
    }
}

TEST_F(KeyboardView, ShiftAndSwitchChangeTheLayout) {
    struct Case { int from; int key; int to; };
    // Key 19 toggles within the letter or symbol pair, and key 28 moves between letters and
    // symbols. Symbols always return to lower-case letters.
    const Case cases[] = {{0, 19, 1}, {1, 19, 0}, {2, 19, 3}, {3, 19, 2},
                          {0, 28, 2}, {1, 28, 2}, {2, 28, 0}, {3, 28, 0}};
    for (const Case& c : cases) {
        auto k = make(c.from);
        tap(*k, centre(*k, c.key));
        EXPECT_EQ(k->keyboardType(), c.to) << c.from << " key " << c.key;
        EXPECT_EQ(k->height(), 215);
    }
    EXPECT_TRUE(delegate.sent.isEmpty());
}

TEST_F(KeyboardView, HitTestingWidensTheKeys) {
    auto k = make(0);
    // Point x = 1 lies left of "a", which starts at 19, yet it still hits "a".
    EXPECT_EQ(k->find({1, 80}), 10);   // the 16-unit margin left of "a"
    EXPECT_EQ(k->find({319, 80}), 18); // and right of "l"
    EXPECT_EQ(k->find({1, 20}), 0);    // 3 units left of "q"
    // "q" ends at 29 and "w" starts at 35; the 6-unit gap is split 3 and 3, so 30.5 still belongs
    // to "q".
    EXPECT_EQ(k->find({30.5, 20}), 0); // 3 units right of "q", before "w" starts widened
    EXPECT_EQ(k->find({160, 1}), KeyboardLayout::kNoKey);
    EXPECT_EQ(k->find({160, 300}), KeyboardLayout::kNoKey);
}

TEST_F(KeyboardView, FingersSlideLiftAndCancel) {
    auto k = make(0);
    const QPointF q = centre(*k, 0), w = centre(*k, 1), e = centre(*k, 2), off(160, 300);

    // Lands on "q", slides to "w", lifts: only "w".
    k->touchesBegan({{q, q}});
    EXPECT_TRUE(k->isHighLighted(0));
    // The finger slides from "q" to "w" and the highlight follows it; nothing is sent until the
    // finger lifts.
    k->touchesMoved({{w, q}});
    EXPECT_TRUE(k->isHighLighted(1));
    k->touchesEnded({{w, w}});
    EXPECT_EQ(delegate.sent, "w");

    // Slides off every key: nothing.
    k->touchesBegan({{q, q}});
    k->touchesMoved({{off, q}});
    k->touchesEnded({{off, off}});
    EXPECT_EQ(delegate.sent, "w");
    EXPECT_TRUE(k->touches().empty());

    // A second finger commits the first one's key at once, its own on lifting.
    k->touchesBegan({{q, q}});
    k->touchesBegan({{e, e}});
    EXPECT_EQ(delegate.sent, "wq");
    // Lifting the first finger sends nothing again, since its key was already committed.
    k->touchesEnded({{q, q}}); // the first finger has no entry any more
    EXPECT_EQ(delegate.sent, "wq");
    k->touchesEnded({{e, e}});
    EXPECT_EQ(delegate.sent, "wqe");

    // Cancelled: nothing typed, no balloon left.
    k->touchesBegan({{q, q}});
    // A balloon appears for a pressed letter and must be gone after a cancel.
    ASSERT_NE(k->popup(), nullptr);
    k->touchesCancelled({{q, q}});
    EXPECT_EQ(delegate.sent, "wqe");
    EXPECT_EQ(k->popup(), nullptr);

    // A touch outside every key is ignored.
    k->touchesBegan({{off, off}});
    EXPECT_TRUE(k->touches().empty());
}

TEST_F(KeyboardView, BalloonLeansIntoTheKeyboardAndShowsTheCharacter) {
    QWidget host;
    host.resize(320, 568);
    Keyboard* k = Keyboard::create(false, 0, &delegate);
    k->setParent(&host);
    k->move(0, 353);
    k->show();
    struct Case { int key; double centreX; QString text; };
    // Edge balloons lean 4 units toward the keyboard's middle: "q" is centred at 16 + 4, "p" at
    // 304 - 4. Middle keys stay centred on their key.
    const Case cases[] = {{0, 3 + 13 + 4, "q"}, {9, 291 + 13 - 4, "p"}, {5, 163 + 13, "y"}, {14, 147 + 13, "g"}};
    for (const Case& c : cases) {
        const QPointF at = centre(*k, c.key);
        k->touchesBegan({{at, at}});
        QWidget* balloon = k->popup();
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->parentWidget(), &host); // it reaches above the keyboard
        const QRectF r(balloon->geometry());
        EXPECT_DOUBLE_EQ(r.center().x(), c.centreX) << c.key;
        EXPECT_EQ(r.size(), QSizeF(82, 124));
        const QRectF key = k->keyFrame(c.key);
        // For "q", with its top at 6 and height 46, the centre is 353 + 6 - 23 + 10 = 346.
        EXPECT_DOUBLE_EQ(r.center().y(), 353 + key.y() - key.height() / 2 + 10);
        auto* caption = balloon->findChild<QLabel*>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), c.text);
        k->touchesEnded({{at, at}});
        EXPECT_EQ(k->popup(), nullptr);
    }
    // No balloon over special keys.
    for (int key : {19, 27, 28, 29, 30}) {
        const QPointF at = centre(*k, key);
        k->touchesBegan({{at, at}});
        EXPECT_EQ(k->popup(), nullptr) << key;
        k->touchesCancelled({{at, at}});
    }
}

TEST_F(KeyboardView, NumberPads) {
    struct Case { int type; int key; QString sends; };
    const Case cases[] = {
        {4, 1, "1"}, {4, 4, "<back>"}, {4, 7, "6"}, {4, 8, "<clear>"}, {4, 11, "9"}, {4, 12, "0"},
        {4, 13, "."}, {4, 14, ""}, {4, 15, "<ok>"},
        {5, 12, "0"}, {5, 13, ""}, {5, 14, "<ok>"},
    };
    for (const Case& c : cases) EXPECT_EQ(typed(c.type, c.key), c.sends) << c.type << "/" << c.key;

    // Without the tip bar: 200 high, everything 55 units up, key 0 neither drawn nor hit.
    auto pad = make(4);
    // Without the tip bar the pad is 200 high, and with it 255: the bar adds 55.
    EXPECT_EQ(pad->height(), 200);
    EXPECT_EQ(pad->keyFrame(1), QRectF(9, 6, 73, 44));
    EXPECT_EQ(pad->keyFrame(15), QRectF(237, 102, 73, 92));
    EXPECT_EQ(make(5)->keyFrame(12), QRectF(9, 150, 149, 44));
    EXPECT_EQ(pad->find({20, 1}), KeyboardLayout::kNoKey);

    // With it: 255 high, the tip bar holds no key, one dot per typed character.
    delegate.tipBar = true;
    // With three typed characters, the tip bar draws three dots.
    delegate.length = 3;
    pad = make(4);
    EXPECT_EQ(pad->height(), 255);
    EXPECT_EQ(pad->find({20, 20}), 0);
    EXPECT_EQ(typed(4, 0), "");
    QImage picture(pad->size(), QImage::Format_ARGB32);
    pad->render(&picture);
    // The dots sit 20 units apart at x = 27, 47 and 67. The fourth place, at 87, stays white.
    for (int x : {27, 47, 67}) EXPECT_EQ(picture.pixelColor(x, 31), QColor(Qt::black)) << x;
    EXPECT_EQ(picture.pixelColor(87, 31), QColor(Qt::white));

    // The pads show no balloon; the pressed key takes its highlighted colour.
    const QPointF five = pad->keyFrame(6).center();
    pad->touchesBegan({{five, five}});
    EXPECT_EQ(pad->popup(), nullptr);
    pad->render(&picture);
    // The point 20 right of and 10 below the key's centre is sampled, away from the key's label.
    EXPECT_EQ(picture.pixelColor(five.toPoint() + QPoint(20, 10)), QColor(190, 193, 198));
}

TEST_F(KeyboardView, ShuffleKeepsRowsAndSpecialKeysAndCanLeaveAnyKeyInPlace) {
    auto k = make(0);
    const QString defaults = "qwertyuiopasdfghjklzxcvbnm";
    int qStayedFirst = 0;
    // Each round shuffles and then restores the layout, so every round starts from the default
    // order.
    for (int round = 0; round < 200; ++round) {
        k->setRandomKeyboard(true);
        const std::span<QChar> letters = KeyboardLayout::characters(0);
        const QString now(letters.data(), qsizetype(letters.size()));
        // Each row is shuffled only within itself: sorted, the row matches the default row.
        for (auto [from, length] : {std::pair{0, 10}, {10, 9}, {19, 7}}) {
            QString a = now.mid(from, length), b = defaults.mid(from, length);
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            ASSERT_EQ(a, b) << now.toStdString();
        }
        EXPECT_EQ(KeyboardLayout::characters(4)[10], QChar('.'));
        qStayedFirst += now.at(0) == 'q';
        k->setRandomKeyboard(false);
        ASSERT_EQ(KeyboardLayout::character(0, 0), QChar('q'));
    }
    // Uniform: "q" keeps its place about one time in ten.
    EXPECT_GT(qStayedFirst, 0);
    // Over 200 rounds about 20 are expected if "q" stays first one time in ten. Zero or 60 or more
    // would point to a fixed or biased shuffle.
    EXPECT_LT(qStayedFirst, 60);
}

TEST_F(KeyboardView, TouchEventsOfTheScreenReachTheHandlers) {
    auto k = make(0);
    // A touch-screen device with id 42, room for 10 touch points and no seat name.
    QPointingDevice screen("test touch screen", 42, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    const QPointF q = centre(*k, 0), a = centre(*k, 10);
    const auto send = [&](QEvent::Type type, QList<QEventPoint> points) {
        QTouchEvent event(type, &screen, Qt::NoModifier, points);
        QApplication::sendEvent(k.get(), &event);
    };
    send(QEvent::TouchBegin, {QEventPoint(1, QEventPoint::Pressed, q, q)});
    EXPECT_TRUE(k->isHighLighted(0));
    // A second finger on "a" commits "q"; cancelling drops "a".
    send(QEvent::TouchUpdate, {QEventPoint(1, QEventPoint::Stationary, q, q), QEventPoint(2, QEventPoint::Pressed, a, a)});
    // The second finger's Pressed point commits the first finger's key, as the direct handler
    // calls did above.
    EXPECT_EQ(delegate.sent, "q");
    EXPECT_TRUE(k->isHighLighted(10));
    // The cancel empties the touch list, so the key under finger 2 is never sent.
    send(QEvent::TouchCancel, {QEventPoint(2, QEventPoint::Released, a, a)});
    EXPECT_TRUE(k->touches().empty());
    EXPECT_EQ(delegate.sent, "q");
    // A finger that slides from "a" to "s" types "s".
    const QPointF s = centre(*k, 11);
    send(QEvent::TouchBegin, {QEventPoint(3, QEventPoint::Pressed, a, a)});
    send(QEvent::TouchUpdate, {QEventPoint(3, QEventPoint::Updated, s, s)});
    send(QEvent::TouchEnd, {QEventPoint(3, QEventPoint::Released, s, s)});
    EXPECT_EQ(delegate.sent, "qs");
}
