/*
 * Checks the margin of a price spread, the strike difference times a contract multiplier times the
 * quantity, and then some rules that the margin calculators share. The spread tests run on one
 * fixture: choosing a category switches the rows, typed inputs go through 確定, and the result and
 * the recorded messages are read back. Picks are queued before a picker is clicked, and each pick
 * decides which picker is on next. The tests at the end have no fixture: they build every window
 * from a table, so that one body covers several classes. Messages pile up in the scripted dialogs,
 * so many checks compare their count as well as the last text.
 */
#include "platform/window_hand.h"
#include "tools/fm501.h"
#include "tools/fm502.h"
#include "tools/fm503.h"
#include "tools/margin_window.h"

#include <QCheckBox>
#include <QImage>
#include <algorithm>

namespace {

using SpreadMargin = MarginWindowTest<Tfrm502>;

// Qt reports a widget as disabled when one of its parents is, so this tells whether the user can
// really reach it, not only whether its own flag is set.
bool enabled(const SpreadMargin& test, const char* name) {
    return test.named<QWidget>(name)->isEnabled();
}

// Joins the names of the pickers that are on, so one comparison proves which is on and that the
// other three are off. Two pickers on would read "btnOp1btnOp2", and none gives an empty string.
QString enabledPickers(const SpreadMargin& test) {
    QString on;
    for (const char* name : {"btnOp1", "btnOp2", "btnOp3", "btnOp4"})
        if (enabled(test, name))
            on += name;
    return on;
}

TEST_F(SpreadMargin, StrikeDifferenceTimesMultiplierAndQuantity) {
    struct Case {
        // Category 0 is the call spread on rows 1 and 2, category 1 the put spread on rows 3 and
        // 4. Underlying 0 multiplies by 50 and 1 by 1000: (182 - 180) x 50 x 2 = 200 and (48.5 -
        // 48) x 1000 x 1 = 500. Calls take bought minus written strike, puts written minus bought,
        // and a negative difference gives 0.
        int category, underlying;
        const char *bought, *written, *number, *margin;
    };
    const Case cases[] = {
        {0, 0, "182", "180", "2", "200.00"},
        {1, 1, "48", "48.5", "1", "500.00"},
        {0, 0, "180", "182", "1", "0.00"}, // the bought call covers the written one
        {1, 0, "182", "180", "1", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        // The category comes first because it switches on the rows that are typed into below.
        choose("rds1", c.category);
        choose("rdsFutureType", c.underlying);
        const QString bought = c.category == 0 ? "1" : "3";
        const QString written = c.category == 0 ? "2" : "4";
        type("txtStrike" + bought, c.bought);
        type("txtStrike" + written, c.written);
        type("txtNum" + bought, c.number);
        type("txtNum" + written, c.number);
        click("btnOk");
        EXPECT_EQ(text("txtDV"), c.margin);
        // The premiums do not enter.
        type("txtPrm" + bought, "4.5");
        // In the first case of each category the click before this one came with no premium typed,
        // so a spread without premiums calculates too.
        type("txtPrm" + written, "1");
        click("btnOk");
        EXPECT_EQ(text("txtDV"), c.margin);
    }
    // The list keeps every message, so this one check covers all the clicks of the loop. A margin
    // of 0.00 is a result and not a refusal.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
}

// The strike difference secures one written contract with one bought: legs of unequal quantities are refused
// with both quantities named, whichever leg has more, and leave no margin; equal ones give the whole figure.
TEST_F(SpreadMargin, UnequalLegsAreRefusedNamingTheirQuantities) {
    struct Case {
        // The strikes are 200 apart in the direction that needs a margin, and the underlying stays
        // at the index option, so one pair costs 200 x 50 = 10000.
        int category;
        const char *boughtStrike, *boughtNumber, *writtenStrike, *writtenNumber;
        const char* message;
    };
    const Case cases[] = {
        // Two written calls of the three uncovered.
        {0, "5100", "1", "4900", "3", "買買權數量1與賣買權數量3不相等,請輸入相同的數量!"},
        // A bought put of the two without a written one.
        {1, "4900", "2", "5100", "1", "買賣權數量2與賣賣權數量1不相等,請輸入相同的數量!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        choose("rds1", c.category);
        const QString bought = c.category == 0 ? "1" : "3";
        const QString written = c.category == 0 ? "2" : "4";
        type("txtStrike" + bought, c.boughtStrike);
        type("txtStrike" + written, c.writtenStrike);
        // Both legs first get the written quantity, which makes them equal and gives a figure:
        // 30000.00 for three pairs, 10000.00 for one. Without that figure the empty result further
        // down would prove nothing.
        type("txtNum" + bought, c.writtenNumber);
        type("txtNum" + written, c.writtenNumber);
        click("btnOk");
        // (5100 - 4900) x 50 for each pair
        EXPECT_EQ(text("txtDV"), QString::number(10000 * QString(c.writtenNumber).toInt()) + ".00");
        // The message of the case before is still in the list, so the refusal is measured as one
        // more than this count.
        const std::size_t shown = dialogs.messages().size();

        // Only the bought quantity changes, to fewer than the written one in the first case and to
        // more in the second.
        type("txtNum" + bought, c.boughtNumber);
        click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(text("txtDV"), "");
        // The focus goes to the written leg's quantity in both cases, whichever leg has more.
        EXPECT_EQ(window->focusWidget(), edit("txtNum" + written));
    }
}

// The result is read in the normal text colour, not the pale grey of a disabled field.
TEST_F(SpreadMargin, ResultReadsInTheNormalTextColour) {
    type("txtStrike1", "5900");
    type("txtStrike2", "5700");
    type("txtNum1", "1");
    type("txtNum2", "1");
    click("btnOk");
    // (5900 - 5700) x 50 x 1. The assertion makes sure the colour is judged on a field that holds
    // a figure.
    ASSERT_EQ(text("txtDV"), "10000.00");
    EXPECT_TRUE(readsInTheNormalTextColour(edit("txtDV"), edit("txtStrike1")));
}

// A refused calculation leaves no margin of the strikes before beside the changed ones.
TEST_F(SpreadMargin, BlankInputShowsTheErrorAndEmptiesTheResult) {
    type("txtStrike1", "182");
    type("txtStrike2", "180");
    type("txtNum1", "2");
    type("txtNum2", "2");
    click("btnOk");
    ASSERT_EQ(text("txtDV"), "200.00");
    type("txtStrike2", "");
    click("btnOk");
    // One message for the whole test: the first calculation said nothing and the refusal spoke
    // once.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(text("txtDV"), "");
}

TEST_F(SpreadMargin, CategoryChoosesTheRowsAndTheFirstPicker) {
    EXPECT_EQ(window->windowTitle(), "frm502");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "台股價差交易保證金試算");
    EXPECT_TRUE(named<QCheckBox>("chk1")->isChecked());
    EXPECT_TRUE(named<QCheckBox>("chk2")->isChecked());
    EXPECT_FALSE(named<QCheckBox>("chk3")->isChecked());
    // The written leg's picker is off at first, because its choice is limited by the strike of the
    // bought leg.
    EXPECT_EQ(enabledPickers(*this), "btnOp1");
    EXPECT_TRUE(enabled(*this, "txtStrike2"));
    EXPECT_FALSE(enabled(*this, "txtStrike3"));
    // One text in each call row, to show below that switching the category disables the rows
    // without emptying them.
    type("txtStrike1", "182");
    type("txtPrm2", "1.5");

    choose("rds1", 1);
    EXPECT_FALSE(named<QCheckBox>("chk1")->isChecked());
    EXPECT_TRUE(named<QCheckBox>("chk3")->isChecked());
    EXPECT_TRUE(named<QCheckBox>("chk4")->isChecked());
    for (const char* box : {"chk1", "chk2", "chk3", "chk4"})
        EXPECT_FALSE(enabled(*this, box)) << box;
    EXPECT_EQ(enabledPickers(*this), "btnOp3");
    for (const char* edit : {"txtNum1", "txtStrike1", "txtPrm1", "txtNum2", "txtStrike2", "txtPrm2"})
        EXPECT_FALSE(enabled(*this, edit)) << edit;
    for (const char* edit : {"txtNum3", "txtStrike3", "txtPrm3", "txtNum4", "txtStrike4", "txtPrm4"})
        EXPECT_TRUE(enabled(*this, edit)) << edit;
    // The yellow of the style sheet follows the rows in use: it is on row 4 now and must be gone
    // from there after the switch back.
    EXPECT_TRUE(edit("txtStrike4")->styleSheet().contains("yellow"));
    EXPECT_EQ(text("txtStrike1"), "182");
    EXPECT_EQ(text("txtPrm2"), "1.5");

    choose("rds1", 0);
    EXPECT_EQ(enabledPickers(*this), "btnOp1");
    EXPECT_TRUE(edit("txtStrike1")->styleSheet().contains("yellow"));
    EXPECT_FALSE(edit("txtStrike4")->styleSheet().contains("yellow"));
}

TEST_F(SpreadMargin, PickersAlternateBetweenTheLegs) {
    fm098->PickOpId = "";
    // The pick is queued before the click because the picker opens and closes within it. The quote
    // closes at 120 and settles at 118. Without a basis argument the premium is the settlement
    // price, while the "2" of the next pick takes the close.
    queuePick(quote("C", "6800", "120", "118"));
    click("btnOp1");
    EXPECT_EQ(pickerOptionType, "C");
    EXPECT_EQ(pickerStrikeCondition, 5);
    EXPECT_EQ(text("txtOpMsg"),
              "TXO-臺指選擇權  2004/02/10  買權  屨約價:6800 開:110  高:125  低:105  收:120  結算:118  "
              "量:3500  未平倉:9000  ▲5  4.35%    現貨價格:6750.25");
    EXPECT_EQ(text("txtStrike1"), "6800");
    EXPECT_EQ(text("txtPrm1"), "118");
    // A pick on the bought leg passes the turn to the written one.
    EXPECT_EQ(enabledPickers(*this), "btnOp2");

    // The written call: below the bought call's strike, on the same option and date.
    queuePick(quote("C", "6700", "160", "158"), "6750.25", "2");
    click("btnOp2");
    EXPECT_EQ(pickerStrikeCondition, 2);
    EXPECT_EQ(pickerStrike, "6800");
    EXPECT_EQ(pickerOpId, "TXO");
    EXPECT_EQ(pickerDate, "2004/02/10");
    EXPECT_EQ(text("txtStrike2"), "6700");
    EXPECT_EQ(text("txtPrm2"), "160");
    EXPECT_EQ(enabledPickers(*this), "btnOp1");

    // Puts: the written put above the bought one.
    choose("rds1", 1);
    // The change of category has put the turn on the bought put, whatever the calls had reached.
    queuePick(quote("P", "6600", "80", "82"));
    click("btnOp3");
    EXPECT_EQ(pickerOptionType, "P");
    EXPECT_EQ(pickerStrikeCondition, 5);
    EXPECT_EQ(enabledPickers(*this), "btnOp4");
    // An empty pick stands for a picker closed without a choice.
    queuePick({});
    click("btnOp4");
    EXPECT_EQ(pickerStrikeCondition, 1);
    EXPECT_EQ(pickerStrike, "6600");
    EXPECT_EQ(text("txtOpMsg"), "");
    EXPECT_EQ(text("txtStrike4"), "");
    // The turn goes back to the bought put although the written leg was left without a pick.
    EXPECT_EQ(enabledPickers(*this), "btnOp3");
}

TEST_F(SpreadMargin, WithoutStrikesTheBoughtLegPicksFirst) {
    queuePick({});
    click("btnOp1");
    EXPECT_EQ(text("txtOpMsg"), "");
    // Here the turn stays where it is: with no bought strike there is nothing to limit the written
    // leg by.
    EXPECT_EQ(enabledPickers(*this), "btnOp1");
}

// A blank input of any margin calculator is named in its message, as the other windows name theirs, and gets
// the focus; nothing is computed.
TEST(MarginCalculators, NameABlankInput) {
    using Inputs = std::vector<std::pair<const char*, const char*>>;
    // Each list fills all that its window needs, so the one field blanked later is the only reason
    // for a refusal. The spread's list has no premiums, as they do not enter its margin.
    const Inputs single = {{"txtDA", "230"},     {"txtDB", "120"},    {"txtRgs", "1"},
                           {"txtStrike", "180"}, {"txtPremium", "2"}, {"txtNum", "2"}};
    const Inputs spread = {{"txtNum1", "2"}, {"txtNum2", "2"}, {"txtStrike1", "182"}, {"txtStrike2", "180"}};
    const Inputs straddle = {{"txtDA", "230"}, {"txtDB", "120"},      {"txtRgs", "1"},
                             {"txtNum2", "1"}, {"txtStrike2", "180"}, {"txtPrm2", "2"},
                             {"txtNum4", "1"}, {"txtStrike4", "180"}, {"txtPrm4", "1.5"}};
    const struct {
        // A factory and not a finished window, so that each case can build its own after the forms
        // and dialogs of its turn.
        std::function<std::unique_ptr<QWidget>()> open;
        const Inputs& inputs;
        const char* blank;
        const char* message;
    } cases[] = {
        {[] { return std::make_unique<Tfrm501>(); }, single, "txtStrike", "屨約價格不得空白!"},
        {[] { return std::make_unique<Tfrm501>(); }, single, "txtPremium", "權利金不得空白!"},
        {[] { return std::make_unique<Tfrm501>(); }, single, "txtNum", "數量不得空白!"},
        {[] { return std::make_unique<Tfrm501>(); }, single, "txtDB", "保證金B值不得空白!"},
        {[] { return std::make_unique<Tfrm501>(); }, single, "txtRgs", "間格單位不得空白!"},
        {[] { return std::make_unique<Tfrm502>(); }, spread, "txtNum1", "買買權數量不得空白!"},
        {[] { return std::make_unique<Tfrm502>(); }, spread, "txtNum2", "賣買權數量不得空白!"},
        {[] { return std::make_unique<Tfrm502>(); }, spread, "txtStrike2", "賣買權執行價格不得空白!"},
        {[] { return std::make_unique<Tfrm503>(); }, straddle, "txtNum4", "賣賣權數量不得空白!"},
        {[] { return std::make_unique<Tfrm503>(); }, straddle, "txtStrike2", "賣買權執行價格不得空白!"},
        {[] { return std::make_unique<Tfrm503>(); }, straddle, "txtPrm4", "賣賣權權利金不得空白!"},
        {[] { return std::make_unique<Tfrm503>(); }, straddle, "txtDA", "保證金A值不得空白!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blank);
        PermanentForms forms;
        ScriptedDialogs dialogs;
        // Declared last and so destroyed first: the window goes while the forms and the dialogs
        // still exist.
        WindowHand w(c.open());
        for (const auto& [edit, value] : c.inputs)
            w.type(QLatin1String(edit), QLatin1String(value));
        w.type(QLatin1String(c.blank), "");
        w.click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(QApplication::focusWidget(), w.named<QWidget>(QLatin1String(c.blank)));
    }
}

// A key on the interval slider whose calculation is refused leaves the interval, on the slider and in txtRgs, and
// the window as the last calculation left them, and says nothing: an input missing, a margin too large to show,
// a ladder the interval takes out of range and a strike that no interval keeps in range are told by the next
// 確定. The slider then goes on from that interval.
TEST(MarginCalculators, ARefusedIntervalLeavesTheIntervalAsItWas) {
    using Inputs = std::vector<std::pair<const char*, const char*>>;
    const struct {
        std::function<std::unique_ptr<QWidget>()> open;
        // The interval is left out on purpose. It starts at 1, belongs to the slider from then on,
        // and must survive each refilling of the inputs.
        Inputs inputs;
        // This field is used twice: emptied for the missing input, then filled with fifteen digits
        // for the margin too large to show.
        const char* blank;
        const char* message;
        std::vector<const char*> strikes;
    } windows[] = {
        {[] { return std::make_unique<Tfrm501>(); },
         {{"txtDA", "230"}, {"txtDB", "120"}, {"txtStrike", "180"}, {"txtPremium", "2"}, {"txtNum", "2"}},
         "txtNum",
         "數量不得空白!",
         {"txtStrike"}},
        {[] { return std::make_unique<Tfrm503>(); },
         {{"txtDA", "230"},
          {"txtDB", "120"},
          {"txtNum2", "1"},
          {"txtNum4", "1"},
          {"txtStrike2", "180"},
          {"txtPrm2", "2"},
          {"txtStrike4", "180"},
          {"txtPrm4", "1.5"}},
         "txtPrm4",
         "賣賣權權利金不得空白!",
         {"txtStrike2", "txtStrike4"}},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.blank);
        PermanentForms forms;
        ScriptedDialogs dialogs;
        WindowHand w(window.open());
        auto* interval = w.named<QSlider>("TrackBar2");
        auto* grid = w.named<Spread>("vaSpread1");
        const auto key = [&](Qt::Key k) {
            interval->setFocus();
            QTest::keyClick(interval, k);
        };
        for (const auto& [edit, value] : window.inputs)
            w.type(QLatin1String(edit), QLatin1String(value));
        key(Qt::Key_Right);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        ASSERT_EQ(grid->Text(1, 0), "162"); // 180 - 10·2 + 2
        const QString margin = grid->Text(1, 1);
        const QString box = w.named<QLineEdit>("txtDV")->text();
        // The comparisons below would also hold between two empty boxes, so a figure is required
        // first.
        ASSERT_FALSE(box.isEmpty());

        w.type(QLatin1String(window.blank), "");
        key(Qt::Key_Right);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(w.named<QLineEdit>("txtRgs")->text(), "2");
        // Back at 2: the refused key must not leave the handle on 3.
        EXPECT_EQ(interval->value(), 2);
        EXPECT_EQ(grid->Text(1, 0), "162");
        EXPECT_EQ(grid->Text(1, 1), margin);
        EXPECT_EQ(w.named<QLineEdit>("txtDV")->text(), box);
        w.click("btnOk");
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(window.message));

        // A calculation too large to show leaves the interval and the window as they were, without a word.
        for (const auto& [edit, value] : window.inputs)
            w.type(QLatin1String(edit), QLatin1String(value));
        // Draws the window again, so that the next refusal has figures to leave alone. The message
        // count stays at the one for the blank field.
        w.click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString();
        const QString drawnMargin = grid->Text(1, 1);
        w.type(QLatin1String(window.blank), "100000000000000");
        key(Qt::Key_Right);
        EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(w.named<QLineEdit>("txtRgs")->text(), "2");
        EXPECT_EQ(interval->value(), 2);
        EXPECT_EQ(grid->Text(1, 0), "162");
        EXPECT_EQ(grid->Text(1, 1), drawnMargin);

        // Strike 2147483000: an interval of 1000 takes the ladder beyond its 32-bit range.
        for (const auto& [edit, value] : window.inputs)
            w.type(QLatin1String(edit), QLatin1String(value));
        for (const char* strike : window.strikes)
            w.type(QLatin1String(strike), "2147483000");
        w.click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString();
        // 2147483000 - 10·2 + 2. The top of this ladder is 2147483020, still below the 32-bit
        // limit of 2147483647, whereas an interval of 1000 would reach 2147493000.
        ASSERT_EQ(grid->Text(1, 0), "2147482982");
        const QString drawn = grid->Text(1, 1);
        const QString drawnBox = w.named<QLineEdit>("txtDV")->text();
        const auto windowAsDrawn = [&] {
            EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString();
            EXPECT_EQ(w.named<QLineEdit>("txtRgs")->text(), "2");
            EXPECT_EQ(interval->value(), 2);
            EXPECT_EQ(grid->Text(1, 0), "2147482982");
            EXPECT_EQ(grid->Text(1, 1), drawn);
            EXPECT_EQ(w.named<QLineEdit>("txtDV")->text(), drawnBox);
        };
        key(Qt::Key_End);
        windowAsDrawn();

        // Strike 4294967296: no interval keeps its ladder within range.
        for (const char* strike : window.strikes)
            w.type(QLatin1String(strike), "4294967296");
        // This strike is 2 to the power 32, whose low 32 bits are all zero: cut down to 32 bits it
        // would pass for a strike of 0. Several keys in a row show that refused steps do not add
        // up.
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_PageUp})
            key(k);
        windowAsDrawn();
        w.click("btnOk");
        EXPECT_EQ(dialogs.messages().size(), 2u);
        EXPECT_TRUE(dialogs.lastMessage().startsWith("股價區間超出可計算的範圍"))
            << dialogs.lastMessage().toStdString();

        for (const char* strike : window.strikes)
            w.type(QLatin1String(strike), "2147483000");
        w.click("btnOk");
        // One step down from 2 and not from a refused position: 2147483000 - 10·1 + 1 =
        // 2147482991.
        key(Qt::Key_Left);
        EXPECT_EQ(dialogs.messages().size(), 2u) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(w.named<QLineEdit>("txtRgs")->text(), "1");
        EXPECT_EQ(grid->Text(1, 0), "2147482991");
    }
}

// The legs' check boxes only show which legs the category uses: the user cannot tick them, but their
// captions read in the normal text colour, not in the pale grey of a switched-off control.
TEST(MarginCalculators, LegCaptionsReadInTheNormalTextColour) {
    const struct {
        std::function<std::unique_ptr<QWidget>()> open;
        std::vector<int> legs;
    } windows[] = {{[] { return std::make_unique<Tfrm502>(); }, {1, 2, 3, 4}},
                   {[] { return std::make_unique<Tfrm503>(); }, {2, 4}}};
    for (const auto& window : windows) {
        PermanentForms forms;
        ScriptedDialogs dialogs;
        WindowHand w(window.open());
        // No category is chosen, so in the spread window legs 3 and 4 are checked while their rows
        // are off.
        for (int leg : window.legs) {
            SCOPED_TRACE(leg);
            auto* box = w.named<QCheckBox>(QStringLiteral("chk%1").arg(leg));
            EXPECT_FALSE(box->isEnabled());
            EXPECT_TRUE(readsInTheNormalTextColour(box, w.named<QLineEdit>(QStringLiteral("txtStrike%1").arg(leg))));
        }
    }
}

} // namespace
