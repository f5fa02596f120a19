// The leg picker chain of the spread analysers: scripted pickers for the filters and hand-over rules, and the
// real option picker on a database filled by converting the sample closing-data files.

#include "legrows_window.h"
#include "marketdata/closingdata.h"
#include "quotes/fm206.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using ButterflyWindow = LegRowsWindow<Tfrm012>;
using CondorWindow = LegRowsWindow<Tfrm013>;

template <class W> QString enabledPickers(const W& w) {
    QString enabled;
    for (int n = 1; n <= 4; ++n)
        if (w.template named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled())
            enabled += QString::number(n);
    return enabled;
}

TEST_F(ButterflyWindow, PickerChainRunsOverTheThreeLegsAndBack) {
    choose("rds1", 0);
    choose("rds2", 1); // puts
    PickedQuote quote;
    quote.type = "P";
    quote.settlement = "12.5";
    quote.close = "13";
    PickerFilters seen;
    const char* strikes[] = {"4400", "4500", "4600"};
    for (int leg = 1; leg <= 3; ++leg) {
        SCOPED_TRACE(leg);
        quote.strike = strikes[leg - 1];
        quote.premiumBasis = leg == 2 ? "2" : "1";
        queuePick(&quote, &seen);
        click(QStringLiteral("btnOp%1").arg(leg));
        EXPECT_EQ(seen.optType, "P");
        EXPECT_EQ(seen.strikeCondition, leg == 1 ? 5 : 1);
        // Each later leg lies above the strike typed in the row before.
        EXPECT_EQ(seen.strike, leg == 1 ? "" : strikes[leg - 2]);
        EXPECT_EQ(seen.opId, leg == 1 ? "" : "TXO-台指選擇權");
        EXPECT_EQ(text(QStringLiteral("txtStrike%1").arg(leg)), strikes[leg - 1]);
        EXPECT_EQ(text(QStringLiteral("txtPrm%1").arg(leg)), leg == 2 ? "13" : "12.5");
        EXPECT_EQ(enabledPickers(*this), QString::number(leg % 3 + 1));
    }
    // The butterfly's line names option, date and type only.
    EXPECT_EQ(text("txtOpMsg"), "TXO-台指選擇權  2002/12/16  賣權   現貨價格:4500.00");

    // Closed without a pick: the leg keeps its edits, and hands on since they are filled.
    queuePick(nullptr, &seen);
    click("btnOp1");
    EXPECT_TRUE(text("txtOpMsg").isEmpty());
    EXPECT_EQ(text("txtStrike1"), "4400");
    EXPECT_EQ(enabledPickers(*this), "2");
    click("Button4");
    EXPECT_EQ(enabledPickers(*this), "1");
    EXPECT_EQ(text("txtStrike2"), "4500");
}

TEST_F(CondorWindow, PickerChainStopsAtALegLeftEmpty) {
    // No option type chosen: the first picker asks for puts.
    PickerFilters seen;
    queuePick(nullptr, &seen);
    click("btnOp1");
    EXPECT_EQ(seen.optType, "P");
    EXPECT_EQ(enabledPickers(*this), "1");

    // Typed by hand, then closed without a pick: the chain goes on, and the second leg compares with the
    // empty strike the first button left.
    typeRow(1, "1", "100", "12");
    queuePick(nullptr, &seen);
    click("btnOp1");
    EXPECT_EQ(enabledPickers(*this), "2");
    queuePick(nullptr, &seen);
    click("btnOp2");
    EXPECT_EQ(seen.strikeCondition, 1);
    EXPECT_EQ(seen.strike, "");
}

// A database filled from the sample closing-data files, and the real picker run by hand.
class CondorOnConvertedData : public CondorWindow {
protected:
    void SetUp() override {
        ConversionView quiet;
        ClosingDataConverter converter(fmDb->ADOConnection3, quiet, true);
        for (const char* day : {"20021202", "20021203", "20021204", "20021205", "20021206"})
            converter.ConvertFileLines(
                closingdata::LoadLines(QStringLiteral(KESTROVA_SOURCE_DIR "/data/Doc3/%1.txt").arg(day)),
                QDate::fromString(day, "yyyyMMdd"));
        CondorWindow::SetUp();
    }

    struct Pick {
        PickerFilters filters;
        QStringList strikesShown; // what the picker listed
        QString strike, settlement, date;
    };

    // The next picker: where no option is preset the user chooses TXO and queries, then clicks the row of the lowest
    // strike listed.
    void queueRealPick(Pick* pick) {
        dialogs.queueModal([pick](QDialog& dialog) {
            auto& picker = dynamic_cast<Tfm0206&>(dialog);
            pick->filters = PickerFilters{fm098->StrikeCondition, fm098->PickOptType, fm098->PickOpId,
                                          fm098->PickStrike, fm098->PickDate};
            if (picker.cmbOpId->currentIndex() < 0) {
                const int txo = picker.cmbOpId->findText("TXO", Qt::MatchStartsWith);
                picker.cmbOpId->setCurrentIndex(txo);
                emit picker.cmbOpId->activated(txo);
                QTest::mouseClick(picker.btnOk, Qt::LeftButton);
            }
            Spread* grid = picker.vaSpread1;
            int lowest = 0;
            for (int r = 1; r <= grid->MaxRows(); ++r) {
                pick->strikesShown << grid->Text(4, r);
                if (!lowest || grid->Text(4, r).toDouble() < grid->Text(4, lowest).toDouble())
                    lowest = r;
            }
            if (!lowest)
                return int(QDialog::Rejected);
            pick->strike = grid->Text(4, lowest);
            pick->settlement = grid->Text(9, lowest);
            pick->date = grid->Text(1, lowest);
            const QModelIndex cell = grid->model()->index(lowest, 1);
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            return dialog.result();
        });
    }
};

TEST_F(CondorOnConvertedData, EachLegTakesItsPickAndTheNextPickerOpensAboveIt) {
    choose("rds1", 0);
    choose("rds2", 0);
    Pick picks[4];
    for (int leg = 1; leg <= 4; ++leg) {
        SCOPED_TRACE(leg);
        queueRealPick(&picks[leg - 1]);
        click(QStringLiteral("btnOp%1").arg(leg));
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        const Pick& pick = picks[leg - 1];
        ASSERT_FALSE(pick.strike.isEmpty());
        EXPECT_EQ(pick.filters.optType, "C");
        EXPECT_EQ(text(QStringLiteral("txtStrike%1").arg(leg)), pick.strike);
        EXPECT_EQ(text(QStringLiteral("txtPrm%1").arg(leg)), pick.settlement);
        EXPECT_EQ(enabledPickers(*this), QString::number(leg % 4 + 1));
        EXPECT_TRUE(text("txtOpMsg").startsWith("TXO-臺指選擇權  " + pick.date + "  買權  屨約價:" + pick.strike));
        if (leg == 1) {
            EXPECT_EQ(pick.filters.strikeCondition, 5);
            continue;
        }
        // Opened on the previous pick's option, date and strike, listing only higher strikes.
        const Pick& previous = picks[leg - 2];
        EXPECT_EQ(pick.filters.strikeCondition, 1);
        EXPECT_EQ(pick.filters.opId, "TXO-臺指選擇權");
        EXPECT_EQ(pick.filters.date, previous.date);
        EXPECT_EQ(pick.filters.strike, previous.strike);
        EXPECT_EQ(pick.date, previous.date);
        for (const QString& strike : pick.strikesShown)
            EXPECT_GT(strike.toDouble(), previous.strike.toDouble());
    }
    // Four rising strikes: the picked condor can be analysed at once.
    click("btnOk");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(0, 9), "總獲利益");
}

} // namespace
