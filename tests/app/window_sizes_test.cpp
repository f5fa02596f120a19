// Every window of the program fits a 1366x768 screen, title bar included, in every state its buttons put it
// in: as it opens, after a calculation with index-option figures, with its memo, charts and grid columns
// enlarged and shrunk again. No named control lies over another or out of its box, and a shrink button
// returns the window to its size before.

#include "app/fm01.h"
#include "marketdata/fnstk309.h"
#include "quotes/fm205.h"
#include "quotes/fm401.h"
#include "session/fm98.h"
#include "support/menu_commands.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The screen, less a title bar.
const QSize kRoom(1366, 768 - 30);

bool named(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The least size the window can be given: its layout's, or the size it was placed at by hand.
QSize leastSize(const QWidget& w) {
    const QSize hint = w.layout() ? w.minimumSizeHint() : w.size();
    return hint.expandedTo(w.minimumSize());
}

// At the window's present size: every visible named control inside its parent and clear of its named
// siblings.
void expectNoOverlap(const QWidget& window, const QString& state) {
    QList<const QWidget*> parents = window.findChildren<const QWidget*>();
    parents << &window;
    for (const QWidget* parent : parents) {
        if (!parent->isVisible() || parent->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QList<const QWidget*> controls;
        for (const QObject* child : parent->children())
            if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible() &&
                !static_cast<const QWidget*>(child)->isWindow() && named(static_cast<const QWidget*>(child)))
                controls << static_cast<const QWidget*>(child);
        for (int i = 0; i < controls.size(); ++i) {
            const QRect place = controls[i]->geometry();
            EXPECT_TRUE(parent->rect().contains(place))
                << state.toStdString() << ": " << controls[i]->objectName().toStdString() << " leaves "
                << parent->objectName().toStdString();
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(place.intersects(controls[j]->geometry()))
                    << state.toStdString() << ": " << controls[i]->objectName().toStdString() << " over "
                    << controls[j]->objectName().toStdString();
        }
    }
}

// A box's caption starts clear of the window's left edge, which would cut the first stroke of its first character.
void expectCaptionsClearOfTheEdge(const QWidget& window, const QString& state) {
    for (const QGroupBox* box : window.findChildren<const QGroupBox*>()) {
        if (box->isVisible() && !box->title().isEmpty()) {
            EXPECT_GE(box->mapTo(&window, QPoint(0, 0)).x(), 2)
                << state.toStdString() << ": the box " << box->title().toStdString();
        }
    }
}

void expectFits(QWidget& window, const QString& state) {
    for (int pass = 0; pass < 3; ++pass) // nested boxes are laid out one after the other
        QApplication::processEvents();
    const QSize least = leastSize(window);
    EXPECT_LE(least.width(), kRoom.width()) << state.toStdString();
    EXPECT_LE(least.height(), kRoom.height()) << state.toStdString();
    EXPECT_LE(window.width(), kRoom.width()) << state.toStdString();
    EXPECT_LE(window.height(), kRoom.height()) << state.toStdString();
    expectNoOverlap(window, state);
    expectCaptionsClearOfTheEdge(window, state);
}

QList<QPushButton*> buttonsCaptioned(QWidget& window, const QString& caption) {
    QList<QPushButton*> found;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == caption && button->isVisible())
            found << button;
    return found;
}

// Opens nothing itself: works the window it is given, as it opened.
void workSizes(QWidget& window) {
    const QString name = window.objectName();
    SCOPED_TRACE(name.toStdString());
    // A maximised window takes the screen; the others keep the size they opened at.
    if (window.windowState() & Qt::WindowMaximized) {
        window.setWindowState(Qt::WindowNoState);
        window.resize(kRoom);
    }
    expectFits(window, "opened");
    const QSize opened = window.size();
    if (window.layout()) {
        window.resize(leastSize(window));
        expectFits(window, "at its least size");
        window.resize(opened);
    }
    if (positions::calculate(window))
        expectFits(window, "after 確定");
    // The enlarge and shrink buttons in pairs; "大" as far as it goes (ten steps), then "小" as far.
    const std::pair<const char*, const char*> pairs[] = {
        {"放大說明", "縮小說明"}, {"顯示說明", "關閉說明"}, {"放大圖形", "縮小圖形"}, {"大", "小"}};
    for (const auto& [enlarge, shrink] : pairs) {
        const QList<QPushButton*> wider = buttonsCaptioned(window, QString::fromUtf8(enlarge));
        const QList<QPushButton*> narrower = buttonsCaptioned(window, QString::fromUtf8(shrink));
        if (wider.isEmpty())
            continue;
        const QSize before = window.size();
        const int presses = QLatin1String(enlarge) == QLatin1String("大") ? 11 : 1;
        for (QPushButton* button : wider)
            for (int n = 0; n < presses && button->isEnabled(); ++n)
                QTest::mouseClick(button, Qt::LeftButton);
        expectFits(window, QString::fromUtf8(enlarge));
        for (QPushButton* button : narrower)
            for (int n = 0; n < presses && button->isEnabled(); ++n)
                QTest::mouseClick(button, Qt::LeftButton);
        expectFits(window, QString::fromUtf8(shrink));
        EXPECT_EQ(window.size(), before) << shrink;
    }
}

QAction* action(const char* name) {
    return frm01->findChild<QAction*>(QLatin1String(name));
}

class WindowSizes : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;
};

TEST_F(WindowSizes, EveryModalWindowFitsInEveryState) {
    for (const char* command : menu::kModalCommands) {
        SCOPED_TRACE(command);
        bool worked = false;
        dialogs.queueModal([&worked](QDialog& window) {
            workSizes(window);
            worked = true;
            return int(QDialog::Rejected);
        });
        action(command)->trigger();
        EXPECT_TRUE(worked);
    }
}

TEST_F(WindowSizes, EveryModelessWindowFits) {
    const std::pair<const char*, const char*> commands[] = {
        {"N30", "fmstk306"}, {"N31", "fmstk305"}, {"N32", "fmstk308"}, {"N38", "fmstk310"}, {"N39", "fmstk311"}};
    for (const auto& [command, name] : commands) {
        SCOPED_TRACE(command);
        action(command)->trigger();
        QPointer<QWidget> window;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name) && top->isVisible())
                window = top;
        ASSERT_TRUE(window);
        workSizes(*window);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowSizes, TheMainWindowAndTheDialogsOfOtherWindowsFit) {
    frm01->show();
    workSizes(*frm01);
    fm098->UnderlyingId = QStringLiteral("2330");
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<Tfm0205>(frm01));
    windows.push_back(std::make_unique<Tfm0401>(frm01));
    windows.push_back(std::make_unique<Tfmstk309>(frm01));
    for (const auto& window : windows) {
        window->show();
        workSizes(*window);
    }
}

} // namespace
