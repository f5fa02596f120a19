#include "app/fm01.h"
#include "download_fixture.h"
#include "glossary/glossarylookup.h"
#include "marketdata/fnstk306.h"
#include "marketdata/fnstk308.h"
#include "platform/grid/spread.h"
#include "support/database_faults.h"
#include "support/user_hands.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The days of the reference underlying as another program reading option.mdb finds them: what the file itself
// holds, not what a connection of the program may still keep.
QStringList daysInTheFile() {
    return ReadAsAnotherProgram("SELECT \"日期\" FROM \"1000\" ORDER BY \"日期\"");
}

QString iso(const QDate& day) {
    return day.toString(Qt::ISODate);
}

// What a user does in a window of the menu before converting: at least open it, and where the window reads on
// the user's word, look something up or try a save that is refused.
struct Visit {
    const char* command;
    std::function<void(QDialog&)> work;
};

void lookUp(QDialog& window, int item) {
    auto* keys = hands::named<QComboBox>(window, QStringLiteral("cmbKey"));
    ASSERT_GT(keys->count(), item);
    keys->setFocus();
    keys->setEditText(keys->itemText(item));
    hands::click(window, QStringLiteral("btnBrowse"));
    ASSERT_FALSE(hands::named<QPlainTextEdit>(window, QStringLiteral("Memo1"))->toPlainText().isEmpty());
}

// A term added, then added again: the second is refused as present already.
void addTermTwice(QDialog& window) {
    for (int time = 0; time < 2; ++time) {
        hands::type(window, QStringLiteral("txtEName"), QStringLiteral("Held Read"));
        hands::type(window, QStringLiteral("txtCName"), QStringLiteral("讀取"));
        hands::click(window, QStringLiteral("btnAdd"));
    }
}

// A watched warrant added, then the same again: refused by the new-warrant check.
void addWarrantTwice(QDialog& window) {
    const std::pair<const char*, const char*> fields[] = {{"txtOpName", "CAO"}, {"txtX", "50"},   {"txtP", "2.5"},
                                                          {"txtV", "0.3"},      {"txtD", "0"},    {"txtR", "0.02"},
                                                          {"txtS", "48"},       {"txtRatio", "1"}};
    for (int time = 0; time < 2; ++time) {
        for (const auto& [edit, text] : fields)
            hands::type(window, QLatin1String(edit), QString::fromUtf8(text));
        hands::click(window, QStringLiteral("btnAdd"));
    }
}

void showQuotes(QDialog& window) {
    auto* ids = hands::named<QComboBox>(window, QStringLiteral("cmbOpId"));
    ids->setCurrentIndex(ids->findText(QStringLiteral("TXO"), Qt::MatchStartsWith));
    hands::named<QDateEdit>(window, QStringLiteral("dtDate1"))->setDate(QDate(2003, 5, 1));
    hands::click(window, QStringLiteral("btnOk"));
}

class AfterEveryWindow : public ::testing::Test, protected DownloadWorld {
protected:
    AfterEveryWindow() { storeDays({QDate(2003, 5, 12)}); }

    QAction* action(const char* name) { return frm01->findChild<QAction*>(QLatin1String(name)); }

    void visit(const Visit& v) {
        bool worked = false;
        dialogs.queueModal([&](QDialog& window) {
            QApplication::setActiveWindow(&window);
            QCoreApplication::processEvents();
            if (v.work)
                v.work(window);
            worked = true;
            return int(QDialog::Accepted);
        });
        action(v.command)->trigger();
        ASSERT_TRUE(worked);
        // Back at the main window, the program holds no read of the file: another program may write at once.
        WaitForTheUser();
        EXPECT_EQ(WriteAsAnotherProgram("UPDATE WatchMark SET rmd = rmd"), SQLITE_OK);
    }

    // 手動轉檔: the day's file put into Doc3, listed, ticked and converted.
    void convertByHand(const QDate& day) {
        QFile file(QStringLiteral("Doc3/") + day.toString(QStringLiteral("yyyyMMdd'.txt'")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dayFile(day));
        file.close();
        action("N32")->trigger();
        QPointer<Tfmstk308> window = fmstk308;
        ASSERT_TRUE(window);
        window->dtDate1->setDate(day);
        window->dtDate2->setDate(day);
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        ASSERT_EQ(window->vaSpread1->MaxRows(), 1);
        window->vaSpread1->SetValue(1, 1, QStringLiteral("1"));
        QTest::mouseClick(window->Button2, Qt::LeftButton);
        EXPECT_EQ(dialogs.lastMessage(), "轉檔完成!");
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // 自動轉檔 over the first station: the server offers the days up to this one.
    void updateAutomatically(const QDate& day) {
        QStringList months;
        for (QDate month(2003, 5, 1); month <= day; month = month.addMonths(1))
            months << month.toString(QStringLiteral("yyyyMM"));
        http1.put(QStringLiteral("Opt/stkyymm.asp"), (months.join('#') + '#').toLatin1());
        http1.put(QStringLiteral("Opt/stkyymmdd.asp@gyymm=") + months.last(),
                  day.toString(QStringLiteral("yyyyMMdd'.txt#'")).toLatin1());
        http1.put(day.toString(QStringLiteral("'Optdata1/'yyyyMM'/'yyyyMMdd'.txt'")), dayFile(day));
        action("N30")->trigger();
        QPointer<Tfmstk306> window = fmstk306;
        ASSERT_TRUE(window);
        QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
        EXPECT_EQ(dialogs.lastMessage(), "轉換完成!");
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// A window that read the database and stopped on a row, as a look-up does, once kept every later conversion from
// committing: "database is locked", and the day was not stored.
TEST_F(AfterEveryWindow, ManualConversionAndAutomaticUpdateStoreTheirDays) {
    const Visit visits[] = {
        {"N22", [](QDialog& w) { lookUp(w, 0); }},
        {"N23", [](QDialog& w) { lookUp(w, 1); }},
        {"N9", addTermTwice},
        {"N18", addWarrantTwice},
        {"N25", showQuotes},
        {"N15", nullptr},
        {"N19", nullptr},
        {"N33", nullptr},
        {"N2", nullptr},
        {"N5", nullptr},
        {"N7", nullptr},
        {"N8", nullptr},
        {"N13", nullptr},
        {"N16", nullptr},
        {"N35", nullptr},
    };
    QDate day(2003, 5, 13);
    QStringList stored = daysInTheFile();
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.command);
        visit(v);
        convertByHand(day);
        stored << iso(day);
        EXPECT_EQ(daysInTheFile(), stored);
        day = day.addDays(1);

        visit(v);
        updateAutomatically(day);
        stored << iso(day);
        EXPECT_EQ(daysInTheFile(), stored);
        day = day.addDays(1);
    }
}
