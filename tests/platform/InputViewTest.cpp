#include <QMouseEvent>
#include "QxTest.h"
#include "TextField.h"
#include "Touch.h"
#include "TypingRegistry.h"
#include "View.h"
#include "Window.h"

namespace {
// A field typed by a keyboard of its own, and the pad that stands for it.
class PadField : public pf::TextField {
    Q_OBJECT
public:
    using pf::TextField::TextField;
};

class Pad : public QWidget {
public:
    QList<QPointF> presses;
    void mousePressEvent(QMouseEvent* e) override { presses << e->position(); }
};

class InputViewTest : public QxTest {
protected:
    void SetUp() override {
        QxTest::SetUp();
        window.makeKeyAndVisible();
        field = new pf::TextField(QRectF(10, 40, 200, 30), &window);
        pad.resize(320, 200);
    }
    pf::Window window;
    pf::TextField* field = nullptr;
    Pad pad;
};
}

TEST_F(InputViewTest, ShownAlongTheWindowsBottomWhileEditing) {
    field->setInputView(&pad);
    EXPECT_FALSE(pad.isVisible());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(pad.parentWidget(), &window);
    EXPECT_TRUE(pf::isShown(&pad));
    EXPECT_EQ(pad.geometry(), QRect(0, 568 - 200, 320, 200));

    // A tap at a point of the pad lands there, and does not end the editing.
    pad.setFocusPolicy(Qt::NoFocus);
    QString error;
    ASSERT_TRUE(pf::Touch::tapAt(&pad, QPointF(300, 150), &error)) << error.toStdString();
    EXPECT_EQ(pad.presses, QList<QPointF>{QPointF(300, 150)});
    EXPECT_TRUE(field->isFirstResponder());

    field->resignFirstResponder();
    EXPECT_FALSE(pad.isVisible());
    field->becomeFirstResponder();
    field->setInputView(nullptr); // swapped while editing: the old one goes
    EXPECT_FALSE(pad.isVisible());
    pad.setParent(nullptr); // the pad outlives the window here
}

TEST_F(InputViewTest, FieldsWithATypistOfTheirOwnAreTypedByIt) {
    QStringList typed;
    pf::TypingRegistry::add(&PadField::staticMetaObject, [&](QWidget* f, const QString& text, QString*) {
        typed << f->objectName() + ":" + text;
        return true;
    });
    auto* own = new PadField(QRectF(10, 80, 200, 30), &window);
    own->setObjectName("own");
    EXPECT_TRUE(pf::Touch::type(own, "abc"));
    EXPECT_TRUE(own->text().isEmpty());
    EXPECT_EQ(typed, QStringList{"own:abc"});
    EXPECT_TRUE(pf::Touch::type(field, "xy")); // an ordinary field types the ordinary way
    EXPECT_EQ(field->text(), "xy");
    EXPECT_EQ(typed.size(), 1);
}

#include "InputViewTest.moc"
