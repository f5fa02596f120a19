#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "tools/fm18.h"
#include "tools/tool_window.h"

namespace {

class ImpliedVolatilityWindow : public ToolWindowTest<Tfrm018> {
protected:
    void typeInputs(const QStringList& values) const {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "txtDiv", "txtMp"};
        for (int i = 0; i < 6; ++i)
            type(names[i], values[i]);
    }
};

TEST_F(ImpliedVolatilityWindow, OpensOnCallsWithTheSessionRate) {
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "隱涵波動率分析");
    EXPECT_EQ(named<RadioGroup>("rds1")->ItemIndex(), 0);
    EXPECT_EQ(text("Edit3"), "0.02");
    EXPECT_TRUE(named<QLineEdit>("txtImpV")->isReadOnly());
    EXPECT_EQ(window->findChild<QWidget*>("Edit5"), nullptr);
}

// The volatility that reproduces a price the model made at a known volatility, for either type.
TEST_F(ImpliedVolatilityWindow, RecoversTheVolatilityOfAModelPrice) {
    struct Case {
        int type;
        double S, K, r, T, q, sigma;
    };
    const Case cases[] = {
        {0, 7000, 7200, 0.05, 0.25, 0, 0.30},
        {1, 7000, 7200, 0.05, 0.25, 0, 0.30},
        {0, 50, 45, 0.02, 0.5, 0, 0.42},
        {1, 100, 90, 0.03, 1, 0.01, 0.18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sigma);
        const double price = c.type == 0 ? frm99->CallPrice(c.S, c.K, c.r, c.T, c.sigma, c.q)
                                         : frm99->PutPrice(c.S, c.K, c.r, c.T, c.sigma, c.q);
        choose("rds1", c.type);
        typeInputs({numtext::general(c.S), numtext::general(c.K), numtext::general(c.r), numtext::general(c.T),
                    numtext::general(c.q), numtext::formatFloat("0.0000", price)});
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(text("txtImpV"), numtext::formatFloat("0.00", c.sigma));
    }
}

TEST_F(ImpliedVolatilityWindow, PriceTheModelCannotReachIsAMessage) {
    typeInputs({"7000", "7200", "0.05", "0.25", "0", "368.8"});
    click("btnOk");
    EXPECT_EQ(text("txtImpV"), "0.30");
    // A deep in-the-money call below its intrinsic value: no volatility gives that price.
    typeInputs({"100", "50", "0.05", "0.25", "0", "10"});
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "無法由此市價求得隱涵波動率!");
    EXPECT_EQ(text("txtImpV"), "");
}

// A price beyond what any volatility gives is answered with the message, never with a volatility; just
// inside the model's bounds the volatility is shown.
TEST_F(ImpliedVolatilityWindow, PricesBeyondTheModelsBoundsAreAMessage) {
    struct Case {
        int type;
        const char* market;
        bool reached;
    };
    const Case cases[] = {
        {0, "150", false},  // a call above S = 100
        {0, "1000", false}, // far above
        {1, "200", false},  // a put above K e^(-rT) = 95.12
        {0, "4.8", false},  // a call below S - K e^(-rT) = 4.877
        {0, "99.9", true},  // a call just below S
        {1, "95", true},    // a put just below K e^(-rT)
        {0, "4.9", true},   // a call just above its lower bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        choose("rds1", c.type);
        typeInputs({"100", "100", "0.05", "1", "0", c.market});
        const size_t told = dialogs.messages().size();
        click("btnOk");
        if (c.reached) {
            EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
            EXPECT_FALSE(text("txtImpV").isEmpty());
        } else {
            EXPECT_EQ(dialogs.lastMessage(), "無法由此市價求得隱涵波動率!");
            EXPECT_EQ(text("txtImpV"), "");
        }
    }
}

// A refused calculation empties the result: no volatility of the inputs before stays beside the new ones.
TEST_F(ImpliedVolatilityWindow, RefusesBlankAndNonPositiveInputsEmptyingTheResult) {
    struct Case {
        const char* edit;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"Edit1", "", "目前現貨價格不得空白!"}, {"txtDiv", "", "標的證券股利率不得空白!"},
        {"txtMp", "", "目前權證市價不得空白!"}, {"txtMp", "0", "目前權證市價必須大於0!"},
        {"Edit2", "0", "履約價格必須大於0!"},   {"Edit4", "0", "到期日必須大於0!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        typeInputs({"7000", "7200", "0.05", "0.25", "0", "368.8"});
        click("btnOk");
        ASSERT_EQ(text("txtImpV"), "0.30");
        named<QLineEdit>(c.edit)->setText(c.value);
        click("btnOk");
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(window->focusWidget(), named<QWidget>(c.edit));
        EXPECT_EQ(text("txtImpV"), "");
    }
    // A text that is no number: the conversion's message, and no volatility either.
    typeInputs({"7000", "7200", "0.05", "0.25", "0", "368.8"});
    click("btnOk");
    type("Edit4", "0.2.5");
    click("btnOk");
    EXPECT_TRUE(dialogs.lastMessage().contains("0.2.5")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtImpV"), "");
}

} // namespace
