#include "db/frmDb.h"
#include "marketdata/closingdata.h"
#include "platform/chart/linechart.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "quotes/fm205.h"
#include "quotes/quotekit.h"
#include "reports/frptChart.h"
#include "session/fm98.h"
#include "strategies/analyser_window.h"
#include "strategies/basic/fm02.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Profit at expiry of q units of an option with strike k and premium p, at price x (by hand).
double expiryProfit(const QString& code, double q, double k, double p, double x) {
    const double call = std::max(x - k, 0.0), put = std::max(k - x, 0.0);
    if (code == "LC")
        return q * (call - p);
    if (code == "WC")
        return q * (p - call);
    if (code == "LP")
        return q * (put - p);
    return q * (p - put);
}

// The single-trade analyser opened as from the main menu, with scripted dialogs.
class SingleTradeWindow : public AnalyserWindowTest<Tfrm02> {
protected:
    SingleTradeWindow() { gridName = QStringLiteral("vaSpread1"); }
    void chooseType(int index) const { named<QComboBox>("cmbOptType")->setCurrentIndex(index); }
    void enter(int typeIndex, const QString& quantity, const QString& strike, const QString& premium) const {
        chooseType(typeIndex);
        type("txtNum", quantity);
        type("txtStrike", strike);
        type("txtPremium", premium);
    }
    const std::vector<ChartPoint>& points(int series) const { return AnalyserWindowTest::points("Chart1", series); }
};

// A bought call, quantity 2, strike 100, premium 5, interval 1.
TEST_F(SingleTradeWindow, BoughtCallOfTwoContracts) {
    enter(0, "2", "100", "5");
    click("btnOk");

    EXPECT_EQ(cell(0, 0), "股票價格");
    EXPECT_EQ(cell(0, 1), "買買權權利金");
    EXPECT_EQ(cell(0, 2), "買買權獲利益");
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const int price = 90 + i;
        EXPECT_EQ(cell(i + 1, 0), QString::number(price));
        EXPECT_EQ(cell(i + 1, 1), "-10.00");
        // -10.00 up to 100, then 2.00 more per price: 8.00 at 109.
        const double profit = price <= 100 ? -10 : -10 + 2 * (price - 100);
        EXPECT_EQ(cell(i + 1, 2), QString::asprintf("%.2f", profit));
    }

    const auto& line = points(0);
    ASSERT_EQ(line.size(), 20u);
    EXPECT_EQ(line[10].x, 100);
    EXPECT_EQ(line[10].y, -10);
    EXPECT_EQ(line[10].label, "100");
    EXPECT_EQ(line[0].x, 90);
    EXPECT_EQ(line[19].x, 109);
    EXPECT_EQ(line[19].y, 8);
    EXPECT_EQ(line[19].colour, QColor(255, 0, 0));
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入買權(Long Call)");

    auto* slider = named<QSlider>("TrackBar1");
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->minimum(), 90);
    EXPECT_EQ(slider->maximum(), 109);

    const QStringList expected = {
        "您目前的投資部位為:",
        "買2單位買權,執行價格在100,權利金每單位為5",
        "這種部位稱為:",
        "買進買權(Long Call)",
        "損益平點:105.00",
        "當現貨價格大於:105.00部位開始產生獲利,並且隨著現貨價格的上漲,獲利而增加!",
        "當現貨價格小於等於100.00時,為此部位的最大損失,也就是當初買買權的權利金:-10.00",
    };
    const QStringList memo = memoLines();
    ASSERT_EQ(memo.size(), 8);
    EXPECT_EQ(memo.mid(0, 7), expected);
    EXPECT_TRUE(memo[7].startsWith("買入買權的投資人通常對市場的未來走勢看漲"));
    EXPECT_TRUE(dialogs.messages().empty());
}

// Each trade type with quantity 2, strike 100, premium 5: premium row sign, break-even, the amount at the end
// of the extreme line (the maximum loss negative, the maximum profit positive), profits by hand.
TEST_F(SingleTradeWindow, EachTradeTypeByHand) {
    struct Case {
        int index;
        QString code, premiumLabel, profitLabel, premiumText, breakEven, lastAmount, chartTitle;
    };
    const Case cases[] = {
        {0, "LC", "買買權權利金", "買買權獲利益", "-10.00", "105.00", "-10.00", "買入買權(Long Call)"},
        {1, "WC", "賣買權權利金", "賣買權獲利益", "10.00", "105.00", "10.00", "賣出買權(Write Call)"},
        {2, "LP", "買賣權權利金", "買賣權獲利益", "-10.00", "95.00", "-10.00", "買入賣權(Long Put)"},
        {3, "WP", "賣賣權權利金", "賣賣權獲利益", "10.00", "95.00", "10.00", "賣出賣權(Write Put)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        enter(c.index, "2", "100", "5");
        click("btnOk");
        EXPECT_EQ(cell(0, 1), c.premiumLabel);
        EXPECT_EQ(cell(0, 2), c.profitLabel);
        EXPECT_EQ(cell(20, 1), c.premiumText);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(cell(i + 1, 2), QString::asprintf("%.2f", expiryProfit(c.code, 2, 100, 5, 90 + i)));
        const QStringList memo = memoLines();
        EXPECT_EQ(memo[4], "損益平點:" + c.breakEven);
        EXPECT_TRUE(memo[5].contains(c.breakEven));
        EXPECT_TRUE(memo[6].endsWith(":" + c.lastAmount)) << memo[6].toStdString();
        EXPECT_EQ(named<LineChart>("Chart1")->Title(), c.chartTitle);
    }
    // The same position as a bought put: 10.00 at 90 falling to -10.00 at 100 and staying there.
    enter(2, "2", "100", "5");
    click("btnOk");
    EXPECT_EQ(cell(1, 2), "10.00");
    EXPECT_EQ(cell(11, 2), "-10.00");
    EXPECT_EQ(cell(20, 2), "-10.00");
}

// A bought put that costs more than its strike can pay back loses at every price: no break-even is shown,
// and an earlier calculation's break-even does not linger.
TEST_F(SingleTradeWindow, NoBreakEvenWhereTheProfitNeverReachesZero) {
    enter(2, "1", "100", "5");
    click("btnOk");
    EXPECT_TRUE(memoLines().contains("損益平點:95.00"));
    enter(2, "1", "5", "10");
    click("btnOk");
    for (const QString& line : memoLines())
        EXPECT_FALSE(line.contains("損益平點") || line.contains("95.00") || line.contains("-5.00"))
            << line.toStdString();
}

// A bought put whose premium equals its strike is worth nothing at a price of 0 and loses at every price above:
// a zero where the prices begin is no break-even and starts no region of gain.
TEST_F(SingleTradeWindow, AZeroAtAPriceOfZeroIsNoBreakEven) {
    enter(2, "1", "130", "130");
    click("btnOk");
    const QString memo = named<QPlainTextEdit>("Memo1")->toPlainText();
    EXPECT_FALSE(memo.contains("損益平點")) << memo.toStdString();
    EXPECT_FALSE(memo.contains("部位開始產生獲利")) << memo.toStdString();
    expectTrueFor({{analyser::LegKind::LongPut, 1, 130, 130}}, "Chart1", 2);
}

// Each trade type at a random quantity, strike and premium: the explanation and the chart hold.
TEST_F(SingleTradeWindow, ExplanationsHoldForTheQuantitiesTyped) {
    const analyser::LegKind kinds[] = {analyser::LegKind::LongCall, analyser::LegKind::ShortCall,
                                       analyser::LegKind::LongPut, analyser::LegKind::ShortPut};
    claims::Dice dice(202);
    for (int type = 0; type < 4; ++type) {
        const double q = dice.whole(1, 5), k = 5.0 * dice.whole(2, 24), p = dice.premium(0.5, 20);
        SCOPED_TRACE(type);
        enter(type, claims::typed(q), claims::typed(k), claims::typed(p));
        click("btnOk");
        expectTrueFor({{kinds[type], q, k, p}}, "Chart1", 2);
    }
}

// The strike point on the red line: between ladder prices, near zero, at zero.
TEST_F(SingleTradeWindow, StrikePointOnTheLine) {
    struct Case {
        QString strike;
        int firstPrice;
        double keyPrice;
        QString keyLabel;
        double missingPrice; // the ladder price the strike point stands in for
    };
    const Case cases[] = {
        {"100.5", 90, 100.5, "100.5", 101},
        {"5", 0, 5, "5", 5},
        {"0", 0, 0, "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strike.toStdString());
        enter(0, "2", c.strike, "5");
        click("btnOk");
        EXPECT_EQ(cell(1, 0), QString::number(c.firstPrice));
        EXPECT_EQ(cell(20, 0), QString::number(c.firstPrice + 19));
        const auto& line = points(0);
        ASSERT_EQ(line.size(), 20u);
        int keys = 0;
        for (const auto& p : line) {
            if (p.x == c.keyPrice) {
                ++keys;
                EXPECT_EQ(p.label, c.keyLabel);
                EXPECT_EQ(p.y, -10);
            }
            if (c.missingPrice != c.keyPrice) {
                EXPECT_NE(p.x, c.missingPrice);
            }
        }
        EXPECT_EQ(keys, 1);
        for (size_t i = 1; i < line.size(); ++i)
            EXPECT_LT(line[i - 1].x, line[i].x);
    }
    // 101 gives way to the strike 100.5 on the chart, but stays in the grid.
    enter(0, "2", "100.5", "5");
    click("btnOk");
    EXPECT_EQ(cell(12, 0), "101");
    EXPECT_EQ(cell(12, 2), "-9.00"); // 2 × (0.5 − 5)
}

TEST_F(SingleTradeWindow, PriceSliderShowsTheProfitThere) {
    enter(0, "2", "100", "5");
    click("btnOk");
    moveSlider("TrackBar1", 103);
    EXPECT_EQ(text("txtStk"), "103.00");
    EXPECT_EQ(text("txtProfit"), "-4.00"); // 2 × (3 − 5)
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    const auto& cursor = points(1);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].x, 103);
    EXPECT_EQ(cursor[1].x, 103);
    EXPECT_EQ(std::min(cursor[0].y, cursor[1].y), -10);
    EXPECT_EQ(std::max(cursor[0].y, cursor[1].y), 8);
    EXPECT_EQ(cursor[0].colour, QColor(0, 128, 0));
    EXPECT_EQ(points(0).size(), 20u);

    // Another type chosen without 確定: the slider keeps drawing the bought call with the current edits.
    chooseType(3);
    type("txtPremium", "6");
    moveSlider("TrackBar1", 95);
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(text("txtProfit"), "-12.00");
    EXPECT_EQ(cell(1, 1), "-10.00"); // the grid keeps the last calculation
}

TEST_F(SingleTradeWindow, ValidationStopsAtTheFirstMissingInput) {
    struct Case {
        QString typeText; // typed over the trade-type box; empty: item 0 chosen
        QString quantity, strike, premium, message;
        const char* focus;
    };
    const Case cases[] = {
        {"買一", "2", "100", "5", "請選擇交易形式!", "cmbOptType"},
        {"", "2", " ", "5", "請填寫執行價格!", "txtStrike"},
        {"", "2", "100", "", "請填寫權證權利金!", "txtPremium"},
        {"", "", "100", "5", "請填寫數量!", "txtNum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        enter(0, c.quantity, c.strike, c.premium);
        if (!c.typeText.isEmpty())
            named<QComboBox>("cmbOptType")->setEditText(c.typeText);
        const size_t before = dialogs.messages().size();
        named<QLineEdit>("txtRgs")->setFocus();
        click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(window->focusWidget(), named<QWidget>(c.focus));
        EXPECT_EQ(cell(1, 0), ""); // nothing computed
        EXPECT_FALSE(named<QSlider>("TrackBar1")->isEnabled());
    }
}

TEST_F(SingleTradeWindow, BadNumbersReachTheExceptionDisplay) {
    // 確定 converts the interval before it reports a missing input; printing validates first.
    enter(0, "2", "", "5");
    type("txtRgs", "1.5");
    click("btnOk");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains("1.5"));
    click("btnRPT");
    EXPECT_EQ(dialogs.lastMessage(), "請填寫執行價格!");
    EXPECT_EQ(cell(1, 0), ""); // nothing computed

    // A strike with two decimal points passes the key filter and fails in the conversion; the last result
    // stays in the grid and the memo.
    type("txtRgs", "1");
    enter(0, "2", "100", "5");
    click("btnOk");
    const QString memo = named<QPlainTextEdit>("Memo1")->toPlainText();
    type("txtStrike", "10.0.5");
    click("btnOk");
    EXPECT_TRUE(dialogs.lastMessage().contains("10.0.5"));
    EXPECT_EQ(cell(1, 0), "90");
    EXPECT_EQ(named<QPlainTextEdit>("Memo1")->toPlainText(), memo);

    // A print that fails on the interval has already taken the new trade type: the slider draws it.
    type("txtStrike", "100");
    chooseType(3);
    type("txtRgs", "x");
    click("btnRPT");
    EXPECT_TRUE(dialogs.lastMessage().contains("x"));
    EXPECT_EQ(cell(1, 1), "-10.00"); // the grid keeps the bought call
    type("txtRgs", "1");
    moveSlider("TrackBar1", 96);
    moveSlider("TrackBar1", 95);
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "賣Put獲利");
    EXPECT_EQ(text("txtProfit"), "0.00"); // 2 × (5 − 5)
}

TEST_F(SingleTradeWindow, IntervalSliderRecomputes) {
    enter(0, "2", "100", "5");
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_EQ(text("txtRgs"), "2");
    EXPECT_EQ(cell(1, 0), "80");
    EXPECT_EQ(cell(20, 0), "118");
    EXPECT_EQ(named<QSlider>("TrackBar1")->value(), 80);
    EXPECT_EQ(text("txtStk"), "80.00");
}

TEST_F(SingleTradeWindow, ReportStagesThePriceRowPremiumRowAndProfitRow) {
    // Printing before any 確定 computes the current inputs.
    enter(0, "2", "100", "5");
    click("btnRPT");
    Query q(fmDb->ADOConnection1);
    q.SetSql("SELECT * FROM tmpRPT");
    q.Open();
    QStringList labels;
    int records = 0;
    for (; !q.Eof(); q.Next(), ++records) {
        labels << q.FieldAsString("RPT1");
        EXPECT_EQ(q.FieldAsString("RPTContent"), named<QPlainTextEdit>("Memo1")->toPlainText());
        if (records == 0) {
            EXPECT_EQ(q.FieldAsString("RPT2"), "90");
            EXPECT_EQ(q.FieldAsString("RPT20"), "108"); // the 20th ladder price is not printed
        } else if (records == 1) {
            EXPECT_EQ(q.FieldAsString("RPT20"), "-10.00");
        } else {
            EXPECT_EQ(q.FieldAsString("RPT12"), "-10.00");
            EXPECT_EQ(q.FieldAsString("RPT20"), "6.00");
        }
    }
    EXPECT_EQ(records, 3);
    EXPECT_EQ(labels, (QStringList{"股票價格", "買買權權利金", "買買權獲利益"}));
    EXPECT_EQ(memoLines()[1], "買2單位買權,執行價格在100,權利金每單位為5");
    EXPECT_TRUE(named<QSlider>("TrackBar1")->isEnabled());

    // The one-chart report: its title, the rich text on RPTContent, the red line with the strike point.
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rptChart->QRLabel1->Caption, "買買權交易策略分析報表");
    EXPECT_EQ(rptChart->QRDBRichText1->DataField(), "RPTContent");
    EXPECT_EQ(rptChart->QRDBRichText1->DataSet(), &fmDb->ADOTable2);
    const LineChart* printed = rptChart->QRChart(1);
    EXPECT_EQ(printed->Title(), "買入買權(Long Call)");
    ASSERT_EQ(printed->Series(0).Count(), 20);
    EXPECT_EQ(printed->Series(0).Point(10).x, 100);
    EXPECT_EQ(printed->Series(0).Point(10).y, -10);
    EXPECT_EQ(printed->Series(0).Point(10).label, "100");
    EXPECT_EQ(printed->Series(0).Point(19).y, 8);

    // Another type printed without 確定: report, grid and memo follow it.
    chooseType(3);
    click("btnRPT");
    EXPECT_EQ(rptChart->QRLabel1->Caption, "賣賣權交易策略分析報表");
    EXPECT_EQ(rptChart->QRChart(1)->Series(0).Count(), 20);
    EXPECT_EQ(rptChart->QRChart(1)->Title(), "賣出賣權(Write Put)");
    EXPECT_EQ(cell(1, 1), "10.00");
    EXPECT_EQ(memoLines()[3], "賣出賣權(Write Put)");
}

// ---- Picking a quote from converted closing data ----

class SingleTradePick : public SingleTradeWindow {
protected:
    void SetUp() override {
        // Two sample trading days of the shipped closing data.
        for (const char* day : {"20021202.txt", "20021203.txt"}) {
            ConversionView view;
            ClosingDataConverter converter(fmDb->ADOConnection3, view, true);
            converter.ConvertFileLines(closingdata::LoadLines(QString(KESTROVA_SOURCE_DIR "/data/Doc3/") + day),
                                       closingdata::DayOfFileName(day));
        }
        SingleTradeWindow::SetUp();
    }

    // The user picks the stored quote of TXO on 2002/12/03, call 200212, strike 3400, with the given premium
    // basis ("2" close, "1" settlement).
    void pickStoredQuote(const QString& premiumBasis) {
        dialogs.queueModal([premiumBasis](QDialog& dialog) {
            auto& picker = dynamic_cast<Tfm0205&>(dialog);
            picker.cmbOpId->setCurrentIndex(picker.cmbOpId->findText("TXO", Qt::MatchStartsWith));
            picker.cmbOpIdClick();
            picker.dtDate1->setDate(QDate(2002, 12, 3));
            picker.dtDate2->setDate(QDate(2002, 12, 3));
            QTest::mouseClick(picker.btnOk, Qt::LeftButton);
            const QString basis = premiumBasis == "2" ? "收盤價" : "結算價";
            for (QRadioButton* item : picker.rdsPrmType->findChildren<QRadioButton*>())
                if (item->text() == basis)
                    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
            Spread* quotes = picker.vaSpread1;
            for (int row = 1; row <= quotes->MaxRows(); ++row) {
                if (quotes->Text(2, row) == "C" && quotes->Text(3, row) == "200212" && quotes->Text(4, row) == "3400") {
                    const QRect cell = quotes->visualRect(quotes->model()->index(row, 4));
                    QTest::mouseClick(quotes->viewport(), Qt::LeftButton, {}, cell.center());
                    break;
                }
            }
            return picker.result();
        });
    }
};

TEST_F(SingleTradePick, ClosePriceOrSettlementIntoTheLeg) {
    // From the sample file: Opt%TXO%臺指選擇權%2002/12/03%C%200212%3400%1180%1320%1160%1200%1210%3%29%▼3.23%-40,
    // and the index closed at 4605.33 that day.
    const QString line = "TXO-臺指選擇權  2002/12/03  C  屨約價:3400 開:1180  高:1320  低:1160  收:1200  "
                         "結算:1210  量:3  未平倉:29  -40  ▼3.23  現貨價格:4605.33";
    fm098->PickOpId = "TEO";
    fm098->PickDate = "2002/11/29";
    fm098->PickStrike = "500";

    pickStoredQuote("2");
    click("cmbGetOpt");
    EXPECT_EQ(dialogs.modals(), QStringList{"fm0205"});
    EXPECT_EQ(fm098->StrikeCondition, 5);
    EXPECT_EQ(fm098->PickOptType, "C");
    EXPECT_EQ(text("txtOpMsg"), line);
    EXPECT_EQ(text("txtStrike"), "3400");
    EXPECT_EQ(text("txtPremium"), "1200"); // the close

    chooseType(1); // a written call: the picker lists calls as well
    pickStoredQuote("1");
    click("cmbGetOpt");
    EXPECT_EQ(fm098->PickOptType, "C");
    EXPECT_EQ(text("txtOpMsg"), line);
    EXPECT_EQ(text("txtPremium"), "1210"); // the settlement price

    // A single leg leaves the next leg's presets alone.
    EXPECT_EQ(fm098->PickOpId, "TEO");
    EXPECT_EQ(fm098->PickDate, "2002/11/29");
    EXPECT_EQ(fm098->PickStrike, "500");

    // The picked leg computes like a typed one.
    type("txtNum", "1");
    click("btnOk");
    EXPECT_EQ(memoLines()[1], "賣1單位買權,執行價格在3400,權利金每單位為1210");
}

TEST_F(SingleTradePick, ClosedWithoutAPickKeepsTheLeg) {
    pickStoredQuote("2");
    click("cmbGetOpt");
    ASSERT_FALSE(text("txtOpMsg").isEmpty());
    type("txtPremium", "7");

    // A put chosen: the picker lists puts; the user leaves it without a pick.
    chooseType(2);
    dialogs.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    click("cmbGetOpt");
    EXPECT_EQ(fm098->PickOptType, "P");
    EXPECT_EQ(text("txtOpMsg"), "");

    // The trade-type box typed over: the picker's type filter stays as it was.
    named<QComboBox>("cmbOptType")->setEditText("x");
    fm098->PickOptType = "C";
    dialogs.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    click("cmbGetOpt");
    EXPECT_EQ(fm098->PickOptType, "C");
    EXPECT_EQ(text("txtOpMsg"), "");
    EXPECT_EQ(text("txtStrike"), "3400");
    EXPECT_EQ(text("txtPremium"), "7");
}

TEST_F(SingleTradePick, AFailureInThePickerIsShownAndKeepsTheLeg) {
    enter(0, "2", "100", "5");
    dialogs.queueModal([](QDialog&) -> int { throw std::runtime_error("no such table: TXO"); });
    click("cmbGetOpt");
    EXPECT_EQ(dialogs.lastMessage(), "no such table: TXO");
    EXPECT_EQ(text("txtStrike"), "100");
    EXPECT_EQ(text("txtPremium"), "5");
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty()); // the picker is gone
}

} // namespace
