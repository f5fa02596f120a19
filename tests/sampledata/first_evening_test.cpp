// A new user's first evening: the working folder's sample closing data of the trading days before today is
// converted in the manual conversion window, and a quote picked from it prices in the theoretical price tool.

#include "app/fm01.h"
#include "engine/fm99.h"
#include "marketdata/closingdata.h"
#include "marketdata/fnstk308.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "quote_fixture.h"
#include "quotes/fm205.h"
#include "session/fm98.h"
#include "tools/fm09.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>

namespace {

class FirstEvening : public QuoteWindows {
protected:
    // The sample files as scripts/run writes them into a new working folder: twenty trading days up to
    // yesterday.
    QStringList writeSampleFiles(const QDate& end) {
        QProcess generator;
        generator.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(KESTROVA_SOURCE_DIR "/scripts/make-sample-data"), QStringLiteral("--end"),
                         end.toString(QStringLiteral("yyyy/MM/dd")), QStringLiteral("--days"), QStringLiteral("20"),
                         QStringLiteral("--out"), QStringLiteral("Doc3")});
        EXPECT_TRUE(generator.waitForFinished(60000));
        EXPECT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
        return QDir(QStringLiteral("Doc3")).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    }

    static QDate dateOf(const QString& fileName) {
        return QDate::fromString(fileName.left(8), QStringLiteral("yyyyMMdd"));
    }

    // 轉檔 → 手動轉檔: the range of the files, 載入檔案, 全選, 轉檔.
    void convertInTheWindow(const QDate& from, const QDate& to, int files) {
        frm01->findChild<QAction*>(QStringLiteral("N32"))->trigger();
        QPointer<Tfmstk308> window = fmstk308;
        ASSERT_TRUE(window);
        window->dtDate1->setDate(from);
        window->dtDate2->setDate(to);
        user::click(window->Button1);
        ASSERT_EQ(window->vaSpread1->MaxRows(), files);
        user::click(window->Button4);
        user::click(window->Button2);
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("轉檔完成!"));
        EXPECT_FALSE(window->Memo4->toPlainText().contains(QStringLiteral("轉檔錯誤")))
            << window->Memo4->toPlainText().toStdString();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// In the picker: the index option, its quotes of the latest day, and the call of the nearest contract month
// whose strike lies nearest the index.
int pickNearestCall(Tfm0205& picker) {
    user::choose(picker.cmbOpId, QStringLiteral("TXO-臺指選擇權"));
    user::click(picker.btnOk);
    const double index = fm098->UnderlyingPrice.toDouble();
    Spread* quotes = picker.vaSpread1;
    int best = 0;
    for (int row = 1; row <= quotes->MaxRows(); ++row) {
        if (quotes->Text(2, row) != QLatin1String("C"))
            continue;
        const auto better = [&](int a, int b) {
            if (quotes->Text(3, a) != quotes->Text(3, b))
                return quotes->Text(3, a) < quotes->Text(3, b);
            return std::fabs(quotes->Text(4, a).toDouble() - index) < std::fabs(quotes->Text(4, b).toDouble() - index);
        };
        if (best == 0 || better(row, best))
            best = row;
    }
    EXPECT_GT(best, 0) << "no call of TXO listed";
    if (best > 0)
        user::clickRow(quotes, best);
    return picker.result();
}

} // namespace

TEST_F(FirstEvening, PickedQuoteOfTheSampleDataPricesInTheTheoreticalPriceTool) {
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const QStringList files = writeSampleFiles(yesterday);
    ASSERT_EQ(files.size(), 20);
    const QDate first = dateOf(files.front());
    const QDate last = dateOf(files.back());
    EXPECT_LE(last, yesterday);
    EXPECT_GE(last, yesterday.addDays(-3)); // a weekend and New Year's Day at most lie between
    convertInTheWindow(first, last, files.size());

    // Every contract quoted on a day is still running that day by the last trading days the database ships.
    std::map<QString, QString> lastQuoted; // contract month -> last date quoted
    for (const QString& file : files)
        for (const std::string& line : closingdata::LoadLines(QStringLiteral("Doc3/") + file)) {
            const QStringList f = QString::fromStdString(line).split(QLatin1Char('%'));
            if (f.size() > 5 && f[0] == QLatin1String("Opt"))
                lastQuoted[f[5]] = std::max(lastQuoted[f[5]], f[3]);
        }
    ASSERT_FALSE(lastQuoted.empty());
    for (const auto& [month, quoted] : lastQuoted) {
        SCOPED_TRACE(month.toStdString());
        const QString tradeDate = frm99->LastTradeDateOf(month);
        ASSERT_FALSE(tradeDate.isEmpty());
        EXPECT_GE(tradeDate, quoted);
    }

    frm01->FormActivate(); // the main window's first activation loads the session's risk-free rate
    Tfrm09 tool;
    tool.show();
    dialogs.queueModal([](QDialog& dialog) { return pickNearestCall(dynamic_cast<Tfm0205&>(dialog)); });
    user::click(tool.Button2);
    ASSERT_EQ(dialogs.modals(), QStringList{QStringLiteral("fm0205")});
    ASSERT_EQ(fm098->vaSpread1->MaxRows(), 1);
    EXPECT_EQ(fm098->vaSpread1->Text(2, 1), last.toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_GT(tool.Edit4->text().toDouble(), 0) << tool.Edit4->text().toStdString();
    EXPECT_EQ(tool.Edit2->text(), fm098->vaSpread1->Text(5, 1));

    tool.Edit5->setFocus();
    QTest::keyClicks(tool.Edit5, QStringLiteral("0.25"));
    user::click(tool.btnOk);
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString(); // only 轉檔完成!
    ASSERT_EQ(tool.vaSpread1->MaxRows(), 1);
    for (int col : {7, 8}) {
        SCOPED_TRACE(col);
        const QString price = tool.vaSpread1->Text(col, 1);
        EXPECT_TRUE(std::isfinite(price.toDouble()) && price.toDouble() > 0) << price.toStdString();
    }
}
