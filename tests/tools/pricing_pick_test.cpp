#include "platform/text/numtext.h"
#include "platform/window_hand.h"
#include "quote_fixture.h"
#include "support/black_scholes.h"
#include "support/user_hands.h"
#include "tools/fm08.h"
#include "tools/fm09.h"
#include "tools/fm15.h"
#include "tools/fm16.h"
#include "tools/fm18.h"
#include "tools/tool_window.h"

#include <QDate>
#include <cmath>
#include <functional>

namespace {

using pricing::FixedExpiryDate;
using pricing::SetToday;
using pricing::YearsToExpiry;

TEST(TimeToExpiry, CountsCalendarDaysFromTodayOver365) {
    SetToday(QDate(2004, 1, 15));
    struct Case {
        int daysAhead;
        const char* years;
    };
    // days / 365 rounded to two places, halves away from zero
    const Case cases[] = {{45, "0.12"}, {0, "0.00"}, {-10, "-0.03"}, {365, "1.00"}, {2, "0.01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAhead);
        EXPECT_EQ(YearsToExpiry(QDate(2004, 1, 15).addDays(c.daysAhead).toString("yyyy/MM/dd")), c.years);
    }
    EXPECT_THROW(YearsToExpiry(""), ConvertError);
    SetToday(QDate());
}

TEST(TimeToExpiry, FixedDayOfTheContractMonth) {
    EXPECT_EQ(FixedExpiryDate("200402"), "2004/02/28"); // also in a leap year
    EXPECT_EQ(FixedExpiryDate("200403"), "2004/03/30");
    EXPECT_EQ(FixedExpiryDate("200312"), "2003/12/30");
}

// The shared pick routine, worked through the theoretical price tool.
class TheoreticalPricePick : public ToolWindowTest<Tfrm09> {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        SetToday(QDate(2004, 2, 10));
    }
};

TEST_F(TheoreticalPricePick, FillsTheInputsAndDescribesTheQuote) {
    fm098->PickOptType = "P"; // left by an earlier caller
    type("Edit3", "0.09");
    type("Edit5", "0.3");
    queuePick(quoteRow("200403"));
    click("Button2");
    EXPECT_EQ(pickerStrikeCondition, 5);
    EXPECT_EQ(pickerOptionType, "P"); // this tool does not choose the type
    EXPECT_EQ(text("txtOpMsg"), "TXO-臺指選擇權  2004/02/10  C  屨約價:6800 開:110  高:125  低:105  收:120  結算:118  "
                                "量:3500  未平倉:9000  ▲5  4.35%  現貨價格:6750.25");
    EXPECT_EQ(text("Edit2"), "6800");
    EXPECT_EQ(text("Edit1"), "6750.25");
    EXPECT_EQ(text("Edit4"), "0.13");    // 49 days to 2004/03/30
    EXPECT_EQ(text("Edit11"), "0.0002"); // the yield of 1.50 a share on 6750.25
    EXPECT_EQ(text("Edit5"), "0.3");
    EXPECT_EQ(text("Edit3"), "0.09"); // the typed rate stays when the window is active again

    queuePick(quoteRow("200402"));
    click("Button2");
    EXPECT_EQ(text("Edit4"), "0.05"); // 18 days to 2004/02/28
}

TEST_F(TheoreticalPricePick, NoPickEmptiesOnlyTheQuoteLine) {
    queuePick(quoteRow());
    click("Button2");
    type("Edit4", "0.5");
    queuePick({});
    click("Button2");
    EXPECT_EQ(text("txtOpMsg"), "");
    EXPECT_EQ(text("Edit2"), "6800");
    EXPECT_EQ(text("Edit1"), "6750.25");
    EXPECT_EQ(text("Edit4"), "0.5");
    EXPECT_EQ(text("Edit11"), "0.0002");
}

TEST_F(TheoreticalPricePick, NoUnderlyingCloseLeavesThePriceEmpty) {
    type("Edit1", "7000");
    queuePick(quoteRow(), "");
    click("Button2");
    EXPECT_EQ(text("Edit1"), "");
    EXPECT_TRUE(text("txtOpMsg").endsWith("4.35%  現貨價格:"));
}

TEST_F(TheoreticalPricePick, VolatilityDialogOnlyWithAnUnderlying) {
    fm098->UnderlyingId.clear();
    type("Edit5", "0.3");
    click("Button4");
    EXPECT_TRUE(dialogs.modals().isEmpty());
    EXPECT_EQ(text("Edit5"), "0.3");

    fm098->UnderlyingId = "2330";
    type("Edit3", "0.09");
    dialogs.queueModal([](QDialog&) {
        fm098->HistVolatility = "0.254";
        return int(QDialog::Accepted);
    });
    click("Button4");
    EXPECT_EQ(dialogs.modals(), QStringList{"fm0401"});
    EXPECT_EQ(text("Edit5"), "0.254");
    EXPECT_EQ(text("Edit3"), "0.09");
}

// The volatility dialog worked as a user works it: 確定 puts the underlying's volatility into the window's
// volatility edit, 離開 leaves the edit as it was, also after an earlier result for another underlying.
template <class Tool> void volatilityDialogKeepsTheEditOnLeave(ScriptedDialogs& dialogs, const QString& button) {
    fixture::addOption("TXO", "臺指選擇權", "1000");
    fixture::addOption("CAO", "台積電選擇權", "2330");
    fixture::createStockTable("1000");
    fixture::createStockTable("2330");
    // Closes 100, 110, 99: returns 0.1 and -0.1, sqrt(0.01) * sqrt(280) = 1.673.
    const char* days[] = {"2004-02-05", "2004-02-06", "2004-02-09"};
    const double closes[] = {100, 110, 99};
    for (int i = 0; i < 3; ++i)
        fixture::addStockDay("1000", days[i], closes[i]);
    fixture::addStockDay("2330", "2004-02-09", 60);

    WindowHand w(std::make_unique<Tool>());
    const auto workDialog = [&](const char* choice) {
        dialogs.queueModal([choice](QDialog& dialog) {
            hands::click(dialog, QLatin1String(choice));
            return dialog.result();
        });
        w.click(button);
    };
    fm098->UnderlyingId = "1000";
    workDialog("btnOk");
    EXPECT_EQ(w.named<QLineEdit>("Edit5")->text(), "1.673");

    fm098->UnderlyingId = "2330"; // another quote picked since
    w.type("Edit5", "0.3");
    workDialog("Button3"); // 離開
    EXPECT_EQ(w.named<QLineEdit>("Edit5")->text(), "0.3");
    EXPECT_EQ(dialogs.modals(), QStringList({"fm0401", "fm0401"}));
}

TEST(VolatilityDialog, LeaveKeepsTheTypedVolatility) {
    for (const char* window : {"frm09", "frm08"}) {
        SCOPED_TRACE(window);
        PermanentForms forms;
        ScriptedDialogs dialogs;
        if (QByteArray(window) == "frm09")
            volatilityDialogKeepsTheEditOnLeave<Tfrm09>(dialogs, "Button4");
        else
            volatilityDialogKeepsTheEditOnLeave<Tfrm08>(dialogs, "Button6");
    }
}

// The sensitivity tool takes the contract month's last trading day and names the month in the line.
class SensitivityPick : public ToolWindowTest<Tfrm08> {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        SetToday(QDate(2004, 2, 10));
    }
};

TEST_F(SensitivityPick, ExpiresOnTheLastTradingDay) {
    queuePick(quoteRow("200403"));
    click("Button5");
    EXPECT_EQ(text("Edit4"), "0.10"); // 36 days to the stored 2004/03/17, not day 30
    EXPECT_TRUE(text("txtOpMsg").startsWith("TXO-臺指選擇權  2004/02/10  C  屨約價:6800 到期:200403 開:110  高:125"));
}

TEST_F(SensitivityPick, MonthWithoutLastTradingDayKeepsTheTime) {
    queuePick(quoteRow("200403"));
    click("Button5");
    const QString line = text("txtOpMsg");
    QStringList row = quoteRow("199912");
    row[4] = "7000";
    pickDividend = "2.00";
    queuePick(row, "6900.00");
    click("Button5");
    EXPECT_TRUE(dialogs.lastMessage().contains("不是正確的日期")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("Edit2"), "7000"); // filled before the expiry failed
    EXPECT_EQ(text("Edit1"), "6900.00");
    EXPECT_EQ(text("Edit4"), "0.10");
    EXPECT_EQ(text("Edit11"), "0.0002"); // not the 0.0003 of 2.00 on 6900
    EXPECT_EQ(text("txtOpMsg"), line);
}

// The implied volatility tool opens the picker on the type of its radio group and always takes the settlement
// price.
class ImpliedVolatilityPick : public ToolWindowTest<Tfrm018> {};

TEST_F(ImpliedVolatilityPick, TypeFromTheGroupAndSettlementPrice) {
    choose("rds1", 1);
    queuePick(quoteRow("200403", "P"), "6750.25", "2"); // the close chosen in the picker
    click("cmbGetOpt");
    EXPECT_EQ(pickerOptionType, "P");
    EXPECT_EQ(text("txtMp"), "118");
    EXPECT_EQ(text("txtDiv"), "0.0002");
    EXPECT_EQ(text("Edit2"), "6800");

    choose("rds1", 0);
    queuePick(quoteRow("200403", "C"));
    click("cmbGetOpt");
    EXPECT_EQ(pickerOptionType, "C");
}

// A picked stock option: CAO call 50 of March 2026 on 2025/12/17, settled at 1.70, the underlying at 47.10
// that day, the dividend of the year before 0.80 a share.
void queueStockPick(ScriptedDialogs& dialogs, const QString& underlyingPrice, const QString& dividend) {
    dialogs.queueModal([=](QDialog&) {
        handOverPick(
            QString("CAO-台積電選擇權|2025/12/17|C|202603|50|1.6|1.8|1.5|1.65|1.70|120|300|0.05|▲3.03%").split('|'),
            underlyingPrice, dividend, "1");
        return int(QDialog::Accepted);
    });
}

// What a tool's 計算 shows, against Black-Scholes at the window's own inputs.
struct PricedTool {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    const char* pickButton;
    const char* dividend;
    const char* blankDividend; // what 計算 says of a blank dividend edit
    // Types what the pick leaves open and calculates; expects the figures of S, K, r, T and q.
    std::function<void(WindowHand&, double S, double K, double r, double T, double q)> calculate;
};

double number(const WindowHand& w, const char* edit) {
    return w.named<QLineEdit>(edit)->text().toDouble();
}

const PricedTool kPricedTools[] = {
    {"frm09", [] { return std::make_unique<Tfrm09>(); }, "Button2", "Edit11", "標的證券股利率不得空白!",
     [](WindowHand& w, double S, double K, double r, double T, double q) {
         w.type("Edit5", "0.3");
         w.click("btnOk");
         Spread* history = w.named<Spread>("vaSpread1");
         const int row = history->MaxRows();
         EXPECT_EQ(history->Text(6, row), numtext::general(q));
         EXPECT_NEAR(history->Text(7, row).toDouble(), black_scholes::value(true, S, K, r, T, 0.3, q), 5e-4);
         EXPECT_NEAR(history->Text(8, row).toDouble(), black_scholes::value(false, S, K, r, T, 0.3, q), 5e-4);
     }},
    {"frm08", [] { return std::make_unique<Tfrm08>(); }, "Button5", "Edit11", "標的證券股利率不得空白!",
     [](WindowHand& w, double S, double K, double r, double T, double q) {
         w.type("Edit5", "0.3");
         w.click("btnOk");
         EXPECT_NEAR(number(w, "txtOp"), black_scholes::value(true, S, K, r, T, 0.3, q), 5e-4);
         EXPECT_NEAR(number(w, "txtOp1"), black_scholes::value(false, S, K, r, T, 0.3, q), 5e-4);
     }},
    {"frm018", [] { return std::make_unique<Tfrm018>(); }, "cmbGetOpt", "txtDiv", "標的證券股利率不得空白!",
     [](WindowHand& w, double S, double K, double r, double T, double q) {
         EXPECT_EQ(w.named<QLineEdit>("txtMp")->text(), "1.70");
         w.click("btnOk");
         EXPECT_NEAR(number(w, "txtImpV"), black_scholes::impliedVolatility(true, S, K, r, T, 1.70, q), 0.006);
     }},
    {"frm015", [] { return std::make_unique<Tfrm015>(); }, "Button2", "Edit11", "標的證券股利率不得空白!",
     [](WindowHand& w, double S, double K, double r, double T, double q) {
         w.type("Edit5", "0.3");
         w.click("btnOk");
         // Column 10 is the strike; the underlying's price does not enter the curves.
         (void)S;
         Spread* grid = w.named<Spread>("Grid1");
         EXPECT_EQ(grid->Text(10, 0), "50");
         EXPECT_NEAR(grid->Text(10, 1).toDouble(), black_scholes::value(true, K, K, r, T, 0.3, q), 0.006);
         EXPECT_NEAR(grid->Text(10, 2).toDouble(), black_scholes::value(false, K, K, r, T, 0.3, q), 0.006);
     }},
    {"frm016", [] { return std::make_unique<Tfrm016>(); }, "cmbGetOpt", "txtDiv", "標的證券股利率不得空白!",
     [](WindowHand& w, double S, double K, double r, double T, double q) {
         w.type("Edit5", "0.3");
         w.type("txtRatio", "1");
         w.click("btnOk");
         EXPECT_NEAR(number(w, "txtRealCp"), black_scholes::value(true, S, K, r, T, 0.3, q), 5e-4);
     }},
};

// A pick hands over the underlying's dividend of the year before in NT$ a share; every tool's model reads a
// continuous yield, and the edit's label says so. The dividend edit takes the amount over the picked underlying
// price, and 計算 prices at that yield; without a dividend the yield is 0, whether or not the underlying traded,
// and a yield typed over it is used as typed. A dividend without an underlying price (no close on the picked day:
// 0.00, or none at all) has no yield that can be worked out: the edit is left empty, never 0, and 計算 names it.
TEST(PickedDividend, EveryToolPricesAtTheYieldOfTheAmount) {
    const struct {
        const char* underlyingPrice;
        const char* dividend;
        const char* yield; // what the dividend edit shows after the pick
    } picks[] = {
        {"47.10", "0.80", "0.0170"},                             // 0.80 / 47.10 = 0.016985
        {"47.10", "0.00", "0.0000"}, {"0.00", "0.00", "0.0000"}, // no dividend: nothing to divide, whatever the price
        {"", "0.00", "0.0000"},      {"0.00", "0.80", ""},       {"", "0.80", ""},
    };
    for (const PricedTool& tool : kPricedTools) {
        SCOPED_TRACE(tool.name);
        PermanentForms forms;
        ScriptedDialogs dialogs;
        fm098->SessionRiskFreeRate = "0.02";
        SetToday(QDate(2025, 12, 17));
        WindowHand w(tool.open());
        bool labelled = false;
        for (QLabel* label : w.window()->findChildren<QLabel*>())
            labelled = labelled || label->text() == "標的證券股利率(若無則填零)";
        EXPECT_TRUE(labelled);
        // 計算 against Black-Scholes at the yield q and the other inputs as the window holds them.
        const auto pricesAt = [&](double q) {
            tool.calculate(w, number(w, "Edit1"), number(w, "Edit2"), number(w, "Edit3"), number(w, "Edit4"), q);
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        };
        for (const auto& pick : picks) {
            SCOPED_TRACE(std::string(pick.underlyingPrice) + " " + pick.dividend);
            queueStockPick(dialogs, pick.underlyingPrice, pick.dividend);
            w.click(tool.pickButton);
            EXPECT_EQ(w.named<QLineEdit>(tool.dividend)->text(), pick.yield);
            if (QByteArray(pick.underlyingPrice) == "47.10")
                pricesAt(QString(pick.yield).toDouble());
        }
        queueStockPick(dialogs, "47.10", "0.00");
        w.click(tool.pickButton);
        w.type(tool.dividend, "0.035");
        pricesAt(0.035);

        // A pick without the underlying's close leaves the yield empty; the user types the underlying's price
        // and the other inputs: 計算 names the dividend left to type.
        queueStockPick(dialogs, "0.00", "0.80");
        w.click(tool.pickButton);
        w.type("Edit1", "47.10");
        for (const char* other : {"Edit5", "txtRatio"})
            if (w.window()->findChild<QLineEdit*>(QLatin1String(other)))
                w.type(QLatin1String(other), other == QByteArray("txtRatio") ? "1" : "0.3");
        const size_t told = dialogs.messages().size();
        w.click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), told + 1);
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(tool.blankDividend));
        EXPECT_EQ(w.window()->focusWidget(), w.named<QWidget>(tool.dividend));
        SetToday(QDate());
    }
}

// The picker's type box can be switched away from the type the tool opened it on. What the tool prices is the
// quote picked: its type group follows the pick, so a put's price is never taken for a call's, or the reverse.
// TXO 6800 of March 2004 settled at 118 on 2004/02/10, the underlying at 6750.25, 1.50 a share of dividend.
TEST(PickedType, ToolsPriceTheTypeOfTheQuotePicked) {
    const double S = 6750.25, K = 6800, r = 0.02, T = 0.13, q = 0.0002;
    struct Tool {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        // Calculates what the pick leaves and expects the figures of a call or a put.
        std::function<void(WindowHand&, bool call)> calculate;
    };
    const Tool tools[] = {
        {"frm018", [] { return std::make_unique<Tfrm018>(); },
         [&](WindowHand& w, bool call) {
             w.click("btnOk");
             const double expected = black_scholes::impliedVolatility(call, S, K, r, T, 118, q);
             // The other type's volatility at this price lies well apart from it.
             ASSERT_GT(std::abs(black_scholes::impliedVolatility(!call, S, K, r, T, 118, q) - expected), 0.02);
             EXPECT_NEAR(number(w, "txtImpV"), expected, 0.006);
         }},
        {"frm016", [] { return std::make_unique<Tfrm016>(); },
         [&](WindowHand& w, bool call) {
             w.type("Edit5", "0.3");
             w.type("txtRatio", "1");
             w.click("btnOk");
             EXPECT_NEAR(number(w, "txtRealCp"), black_scholes::value(call, S, K, r, T, 0.3, q), 0.005);
             const double market = 118 / S;
             EXPECT_NEAR(number(w, "txtMarketCPm"), call ? market + (K - S) / S : market - (K - S) / S, 6e-5);
         }},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        PermanentForms forms;
        ScriptedDialogs dialogs;
        fm098->SessionRiskFreeRate = "0.02";
        SetToday(QDate(2004, 2, 10));
        WindowHand w(tool.open());
        for (const char* type : {"P", "C"}) {
            SCOPED_TRACE(type);
            const bool call = QByteArray(type) == "C";
            // The tool is on the other type; the user switches the picker's type box and picks.
            w.choose("rds1", call ? 1 : 0);
            dialogs.queueModal([type](QDialog&) {
                handOverPick(ToolWindowTest<Tfrm018>::quoteRow("200403", type), "6750.25", "1.50", "1");
                return int(QDialog::Accepted);
            });
            w.click("cmbGetOpt");
            EXPECT_EQ(w.named<RadioGroup>("rds1")->ItemIndex(), call ? 0 : 1);
            EXPECT_EQ(w.named<QLineEdit>("Edit4")->text(), "0.13");
            tool.calculate(w, call);
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        }
        SetToday(QDate());
    }
}

} // namespace
