#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "support/black_scholes.h"
#include "tools/fm16.h"
#include "tools/tool_window.h"

#include <QGroupBox>

namespace {

class PremiumRatioWindow : public ToolWindowTest<Tfrm016> {
protected:
    void typeInputs(const QStringList& values) const {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "txtDiv", "txtRatio", "txtMp"};
        for (int i = 0; i < 8; ++i)
            type(names[i], values[i]);
    }
};

TEST_F(PremiumRatioWindow, OpensOnCallWarrants) {
    EXPECT_EQ(window->windowTitle(), "溢價比率分析");
    EXPECT_EQ(named<RadioGroup>("rds1")->ItemIndex(), 0);
    EXPECT_FALSE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_EQ(text("Edit3"), "0.02");
}

// The ratios of a call and a put warrant, each (M/n + K - S)/S for a call and (S - K + M/n)/S for a put.
TEST_F(PremiumRatioWindow, PremiumRatiosOfCallAndPutWarrants) {
    struct Case {
        int type;
        QStringList typed; // S, K, r, T, sigma, q, ratio, market price
        const char* marketRatio;
    };
    const Case cases[] = {
        {0, {"50", "45", "0.02", "0.5", "0.3", "0", "1", "6.2"}, "0.0240"}, // (6.2 + 45 - 50)/50
        {0, {"50", "45", "0.02", "0.5", "0.3", "0", "1", "3"}, "-0.0400"},  // (3 + 45 - 50)/50
        {1, {"50", "55", "0.02", "0.5", "0.3", "0", "1", "6"}, "0.0200"},   // (50 - 55 + 6)/50
        {0, {"50", "45", "0.02", "0.5", "0.3", "0", "0.5", "3"}, "0.0200"}, // (3/0.5 + 45 - 50)/50
        {1, {"50", "55", "0.02", "0.5", "0.3", "0", "0.5", "3"}, "0.0200"}, // (50 - 55 + 3/0.5)/50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join(' ').toStdString());
        choose("rds1", c.type);
        typeInputs(c.typed);
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(text("txtMarketCPm"), c.marketRatio);
        // A warrant on n shares is worth n times the option on one share; the theoretical premium ratio is of
        // that option's value, a share's.
        const double S = 50, K = c.typed[1].toDouble(), n = c.typed[6].toDouble();
        const double share = black_scholes::value(c.type == 0, S, K, 0.02, 0.5, 0.3, 0);
        EXPECT_NEAR(text("txtRealCp").toDouble(), n * share, 6e-5);
        const double theoRatio = c.type == 0 ? (share + K - S) / S : (S - K + share) / S;
        EXPECT_NEAR(text("txtRealCPm").toDouble(), theoRatio, 6e-5);
        EXPECT_EQ(named<QGroupBox>("GroupBox2")->title(), " Call / 認購權證");
    }
}

// Each refusal names its input, focuses it and leaves no result of the inputs before.
TEST_F(PremiumRatioWindow, RefusesBlankAndNonPositiveInputsEmptyingTheResults) {
    struct Case {
        const char* edit;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"txtDiv", "", "標的證券股利率不得空白!"},
        {"txtRatio", "", "執行比率不得空白!"},
        {"txtMp", "", "目前權證市價不得空白!"},
        {"txtRatio", "0", "執行比率必須大於0!"},
        {"Edit1", "0", "目前現貨價格必須大於0!"},
        {"Edit5", "0", "現貨價格波動率必須大於0!"},
        // A warrant that did not trade (a picked close of 0) has no market price to take a premium of.
        {"txtMp", "0", "目前權證市價必須大於0!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        typeInputs({"50", "45", "0.02", "0.5", "0.3", "0", "1", "3"});
        click("btnOk");
        ASSERT_EQ(text("txtMarketCPm"), "-0.0400"); // (3 + 45 - 50) / 50
        named<QLineEdit>(c.edit)->setText(c.value);
        click("btnOk");
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(window->focusWidget(), named<QWidget>(c.edit));
        EXPECT_EQ(text("txtRealCp"), "");
        EXPECT_EQ(text("txtMarketCPm"), "");
    }
}

TEST_F(PremiumRatioWindow, PickTakesThePremiumByBasisAndTheTypeFromTheGroup) {
    type("txtRatio", "0.5");
    type("Edit3", "0.09");
    queuePick(quoteRow(), "6750.25", "2");
    click("cmbGetOpt");
    EXPECT_EQ(pickerOptionType, "C");
    EXPECT_EQ(pickerStrikeCondition, 5);
    EXPECT_EQ(text("txtMp"), "120"); // the close
    EXPECT_EQ(text("Edit2"), "6800");
    EXPECT_EQ(text("txtDiv"), "0.0002"); // 1.50 a share on 6750.25
    EXPECT_EQ(text("txtRatio"), "0.5");
    EXPECT_EQ(text("Edit3"), "0.09");
    EXPECT_EQ(text("txtRealCp"), ""); // a pick computes nothing

    choose("rds1", 1);
    queuePick(quoteRow("200403", "P"), "6750.25", "1");
    click("cmbGetOpt");
    EXPECT_EQ(pickerOptionType, "P"); // the picker offers puts only
    EXPECT_EQ(text("txtMp"), "118");  // the settlement price
    EXPECT_EQ(named<QGroupBox>("GroupBox2")->title(), " Call / 認購權證");

    fm098->UnderlyingId = "2330";
    type("Edit3", "0.09");
    dialogs.queueModal([](QDialog&) {
        fm098->HistVolatility = "0.312";
        return int(QDialog::Accepted);
    });
    click("btnVar");
    EXPECT_EQ(text("Edit5"), "0.312");
    EXPECT_EQ(text("Edit3"), "0.09");
}

// The result boxes only show figures, but their captions and figures read in the normal text colour.
TEST_F(PremiumRatioWindow, ResultsReadInTheNormalTextColour) {
    typeInputs({"5900", "6000", "0.02", "0.25", "0.22", "0", "1", "215.5"});
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    for (const char* box : {"GroupBox2"}) {
        SCOPED_TRACE(box);
        EXPECT_FALSE(named<QGroupBox>(box)->isEnabled());
        for (QWidget* shown : named<QGroupBox>(box)->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(shown) || qobject_cast<QLineEdit*>(shown)) {
                EXPECT_TRUE(readsInTheNormalTextColour(shown, edit("Edit1"))) << shown->objectName().toStdString();
            }
    }
}

} // namespace
