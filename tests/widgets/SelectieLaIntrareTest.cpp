// A number field entered by a click or by Tab has its whole text selected, so typing replaces
// the "0" it shows; a selection the user drags, or a caret placed in a field already entered,
// is left alone.

#include "widgets/SelectieLaIntrare.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(SelectieLaIntrare, TypingAfterEnteringReplacesTheZero) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* field = new QLineEdit("0", &window);
    SelecteazaLaIntrare(*field);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case {
        const char* name;
        std::function<void()> enter;
        const char* after; // the text after typing 150000
    } cases[] = {
        {"click", [&] { QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center()); },
         "150000"},
        {"tab", [&] { QTest::keyClick(before, Qt::Key_Tab); }, "150000"},
        {"set_by_the_program", [&] { field->setFocus(); }, "150000"},
        {"second_click_places_the_caret",
         [&] {
             QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
             QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 3, 5));
         },
         "0150000"},
    };
    for (const Case& c : cases) {
        field->setText("0");
        before->setFocus();
        QCoreApplication::processEvents();
        c.enter();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus()) << c.name;
        QTest::keyClicks(field, "150000");
        EXPECT_EQ(field->text(), c.after) << c.name;
    }

    // A selection dragged by the user stays as dragged: here over the first three digits.
    field->setText("123456");
    before->setFocus();
    field->setCursorPosition(0);
    const QPoint from(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
                      field->height() / 2);
    field->setCursorPosition(3);
    const QPoint to(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
                    field->height() / 2);
    field->setCursorPosition(0);
    QTest::mousePress(field, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), field->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drag);
    QTest::mouseRelease(field, Qt::LeftButton, {}, to);
    EXPECT_EQ(field->selectedText(), "123");
}
