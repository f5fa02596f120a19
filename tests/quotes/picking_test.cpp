#include "quotes/picking.h"
#include "quotes/transferrow.h"
#include "session/fm98.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using namespace picking;

class Picking : public ::testing::Test {
protected:
    // A quote row as the picker leaves it after a click.
    static void fillTransferRow(const QStringList& cells) {
        TransferRow row;
        for (int col = 1; col <= TransferRow::kColumns; ++col)
            row.c[col] = cells[col - 1];
        row.Write();
    }
    static QStringList putRow() {
        return {"TEO-電子選擇權", "2002/12/05", "P",  "200301", "135",  "3.1", "3.5", "2.9", "3.3",
                "3.25",           "120",        "48", "0.15",   "▲4.76"};
    }

    PermanentForms forms;
    ScriptedDialogs dialogs;
};

// The description line in its three tail forms, the type as the row has it or in words.
TEST_F(Picking, DescriptionLineForms) {
    fillTransferRow(putRow());
    fm098->UnderlyingPrice = "182.40";
    const Quote quote = *::TransferRow::Read();
    const QString body = "TEO-電子選擇權  2002/12/05  %1  屨約價:135 開:3.1  高:3.5  低:2.9  收:3.3  結算:3.25  "
                         "量:120  未平倉:48  0.15  ▲4.76  ";
    EXPECT_EQ(BuildPickMessage(quote, TypeText::Code, Tail::Label), body.arg("P") + "現貨價格:182.40");
    EXPECT_EQ(BuildPickMessage(quote, TypeText::Words, Tail::SpacedLabel), body.arg("賣權") + "  現貨價格:182.40");
    EXPECT_EQ(BuildPickMessage(quote, TypeText::Words, Tail::PriceOnly), body.arg("賣權") + "182.40");
    EXPECT_EQ(BuildPickMessage(quote, TypeText::Words, Tail::BlankLabel), body.arg("賣權") + " 現貨價格:182.40");
    // The short line names neither strike nor prices.
    EXPECT_EQ(BuildPickMessage(quote, TypeText::Words, Tail::BlankLabel, Line::Short),
              "TEO-電子選擇權  2002/12/05  賣權   現貨價格:182.40");
    QStringList call = putRow();
    call[2] = "C";
    fillTransferRow(call);
    EXPECT_TRUE(BuildPickMessage(*::TransferRow::Read(), TypeText::Words, Tail::PriceOnly).contains("  買權  "));
}

// A multi-leg pick: filters before the picker opens, the premium by basis, the next leg's presets.
TEST_F(Picking, MultiLegPickPresetsTheNextLeg) {
    struct Case {
        QString basis;
        NextLeg nextLeg;
        QString premium, pickStrike;
    };
    const Case cases[] = {
        {"2", NextLeg::OptionDateStrike, "3.3", "135"},
        {"1", NextLeg::OptionDate, "3.25", ""},
        {"", NextLeg::OptionDateStrike, "3.25", "135"}, // no basis yet: the settlement price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basis.toStdString());
        fm098->PickStrike = "999";
        dialogs.queueModal([&](QDialog& picker) {
            EXPECT_EQ(picker.objectName(), "fm0205");
            EXPECT_EQ(fm098->StrikeCondition, int(Above));
            EXPECT_EQ(fm098->PickOptType, "P");
            fillTransferRow(putRow());
            fm098->PremiumBasis = c.basis;
            fm098->UnderlyingPrice = "182.40";
            return int(QDialog::Accepted);
        });
        Request request;
        request.strikeCondition = Above;
        request.optionType = "P";
        request.nextLeg = c.nextLeg;
        const Outcome pick = PickQuote(nullptr, request);
        EXPECT_TRUE(pick.picked);
        EXPECT_EQ(pick.strike, "135");
        EXPECT_EQ(pick.premium, c.premium);
        EXPECT_TRUE(pick.message.endsWith("  現貨價格:182.40"));
        EXPECT_EQ(fm098->PickOpId, "TEO-電子選擇權");
        EXPECT_EQ(fm098->PickDate, "2002/12/05");
        EXPECT_EQ(fm098->PickStrike, c.pickStrike);
    }
}

// A row left from an earlier pick is not taken for a pick when the picker closes without one.
// A picker left with 離開 after a pick failed half way holds a transfer row: it is not a pick.
TEST_F(Picking, ARowLeftByAPickerThatEndedWithoutAPickIsNotTaken) {
    fm098->PickOpId = "TXO";
    dialogs.queueModal([](QDialog&) {
        fillTransferRow(putRow());
        return int(QDialog::Rejected);
    });
    const Outcome pick = PickQuote(nullptr, Request{});
    EXPECT_FALSE(pick.picked);
    EXPECT_TRUE(pick.strike.isEmpty());
    EXPECT_TRUE(pick.premium.isEmpty());
    EXPECT_EQ(fm098->PickOpId, "TXO");
}

TEST_F(Picking, ClosedWithoutAPick) {
    fillTransferRow(putRow());
    fm098->PickOpId = "TXO";
    fm098->PickOptType = "C";
    dialogs.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    Request request;
    request.optionType = ""; // the type filter stays
    const Outcome pick = PickQuote(nullptr, request);
    EXPECT_FALSE(pick.picked);
    EXPECT_TRUE(pick.message.isEmpty());
    EXPECT_TRUE(pick.premium.isEmpty());
    EXPECT_EQ(fm098->PickOptType, "C");
    EXPECT_EQ(fm098->PickOpId, "TXO");
    EXPECT_EQ(fm098->StrikeCondition, int(AnyStrike));
}

// The option id forms hand the first three characters of the option entry to the next picker; the
// settlement price is the premium where the window always takes it.
TEST_F(Picking, OptionIdFormsAndAlwaysTheSettlementPrice) {
    struct Case {
        NextLeg nextLeg;
        Premium premium;
        QString opId, pickStrike, premiumText;
    };
    const Case cases[] = {
        {NextLeg::IdDateStrike, Premium::ByBasis, "TEO", "135", "3.3"},
        {NextLeg::IdDate, Premium::Settlement, "TEO", "999", "3.25"}, // PickStrike stays as it was
        {NextLeg::Nothing, Premium::Settlement, "old", "999", "3.25"},
    };
    for (const Case& c : cases) {
        fm098->PickOpId = "old";
        fm098->PickStrike = "999";
        dialogs.queueModal([](QDialog&) {
            fillTransferRow(putRow());
            fm098->PremiumBasis = "2";
            return int(QDialog::Accepted);
        });
        Request request;
        request.nextLeg = c.nextLeg;
        request.premium = c.premium;
        const Outcome pick = PickQuote(nullptr, request);
        EXPECT_EQ(pick.premium, c.premiumText);
        EXPECT_EQ(fm098->PickOpId, c.opId);
        EXPECT_EQ(fm098->PickStrike, c.pickStrike);
    }
    ClearPickFields();
    EXPECT_TRUE(fm098->PickOpId.isEmpty());
    EXPECT_TRUE(fm098->PickStrike.isEmpty());
    EXPECT_TRUE(fm098->PickDate.isEmpty());
    EXPECT_TRUE(fm098->PickOptType.isEmpty());
}

} // namespace
