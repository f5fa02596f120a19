// Every window of the pricing tools, the margin calculators, the master data of the watched warrants and the
// settings that converts typed figures at a button, opened from the main menu: a field left blank is named in the
// window's message ("波動率不得空白!"), with the focus on it, never the bare conversion error of an empty text
// ("'' 不是正確的數值!"), and the window checks its fields in its own order: with a field and every field after
// it blank, the message names that field.

#include "app/fm01.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QModelIndex>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A field of a window: its edit, a figure it takes, and the message that names it blank.
struct Field {
    const char* edit;
    const char* figure;
    const char* blank;
};

// A window by its menu command, the button that converts the fields, what the user does first (a category
// chosen, a row loaded), and the fields in the order the window checks them.
struct BlankCase {
    const char* command;
    const char* button;
    std::function<void(QDialog&)> prepare;
    std::vector<Field> fields;
};

const Field kUnderlyingPrice = {"Edit1", "5900", "目前現貨價格不得空白!"};
const Field kStrike = {"Edit2", "5800", "執行價格不得空白!"};
const Field kRate = {"Edit3", "0.02", "無風險利率不得空白!"};
const Field kTime = {"Edit4", "0.25", "到期日不得空白!"};
const Field kVolatility = {"Edit5", "0.3", "現貨價格波動率不得空白!"};
const Field kDividend = {"Edit11", "0", "標的證券股利率不得空白!"};
const Field kDividendYield = {"txtDiv", "0", "標的證券股利率不得空白!"};
const Field kInterval = {"txtRgs", "50", "間格單位不得空白!"};
const Field kMarginA = {"txtDA", "23000", "保證金A值不得空白!"};
const Field kMarginB = {"txtDB", "12000", "保證金B值不得空白!"};

// The watched warrant's fields in the order of the master data's check (the id is the window's own on 新增).
const std::vector<Field> kWarrant = {
    {"txtOpName", "CAO-test", "權證名稱不得空白!"},
    {"txtX", "50", "權證執行價格不得空白!"},
    {"txtP", "2.5", "權證價格不得空白!"},
    {"txtV", "0.3", "波動率不得空白!"},
    {"txtD", "0", "標的證券股利率不得空白!"},
    {"txtR", "0.02", "無風險利率不得空白!"},
    {"txtS", "48", "現貨價格不得空白!"},
    {"txtRatio", "1", "執行比率不得空白!"},
};

// The alert thresholds of the settings window, as it checks them.
const std::vector<Field> kThresholds = {
    {"txtRMD", "5", "理論與市價差不得為空白!"},
    {"txtRPP", "0.1", "理論價溢價比不得為空白!"},
    {"txtMPP", "0.1", "市價溢價比不得為空白!"},
    {"txtIMV", "0.3", "隱涵波動率不得為空白!"},
};

std::vector<Field> withId(std::vector<Field> fields) {
    fields.insert(fields.begin(), {"txtOpId", "000001", "權證代號不得空白!"});
    return fields;
}

void nothing(QDialog&) {}

// A warrant added and loaded back by a double click on its row, for 修改.
void loadStoredWarrant(QDialog& window) {
    for (const Field& field : kWarrant)
        hands::type(window, field.edit, field.figure);
    hands::click(window, "btnAdd");
    auto* grid = hands::named<Spread>(window, "vaSpread1");
    const QPoint centre = grid->visualRect(grid->model()->index(1, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

const BlankCase kCases[] = {
    {"N7", "btnOk", nothing, {kUnderlyingPrice, kStrike, kRate, kTime, kVolatility, kDividend}},
    {"N8", "btnOk", nothing, {kUnderlyingPrice, kStrike, kRate, kTime, kVolatility, kDividend}},
    {"N13", "btnOk", nothing, {kUnderlyingPrice, kStrike, kRate, kTime, kVolatility, kDividend, kInterval}},
    {"N13", "btnRPT", nothing, {kUnderlyingPrice, kStrike, kRate, kTime, kVolatility, kDividend}},
    {"N14",
     "btnOk",
     nothing,
     {kUnderlyingPrice,
      kStrike,
      kRate,
      kTime,
      kVolatility,
      kDividendYield,
      {"txtRatio", "1", "執行比率不得空白!"},
      {"txtMp", "150", "目前權證市價不得空白!"}}},
    {"N16",
     "btnOk",
     nothing,
     {kUnderlyingPrice, kStrike, kRate, kTime, kDividendYield, {"txtMp", "150", "目前權證市價不得空白!"}}},
    {"N35",
     "btnOk",
     nothing,
     {kInterval,
      kMarginA,
      kMarginB,
      {"txtNum", "2", "數量不得空白!"},
      {"txtStrike", "5900", "屨約價格不得空白!"},
      {"txtPremium", "150", "權利金不得空白!"}}},
    {"N36",
     "btnOk",
     nothing,
     {{"txtNum1", "2", "買買權數量不得空白!"},
      {"txtNum2", "2", "賣買權數量不得空白!"},
      {"txtStrike1", "182", "買買權執行價格不得空白!"},
      {"txtStrike2", "180", "賣買權執行價格不得空白!"}}},
    {"N36",
     "btnOk",
     [](QDialog& w) { hands::choose(w, "rds1", 1); },
     {{"txtNum3", "1", "買賣權數量不得空白!"},
      {"txtNum4", "1", "賣賣權數量不得空白!"},
      {"txtStrike3", "48", "買賣權執行價格不得空白!"},
      {"txtStrike4", "48.5", "賣賣權執行價格不得空白!"}}},
    {"N37",
     "btnOk",
     nothing,
     {kInterval,
      kMarginA,
      kMarginB,
      {"txtNum2", "1", "賣買權數量不得空白!"},
      {"txtNum4", "1", "賣賣權數量不得空白!"},
      {"txtStrike2", "5900", "賣買權執行價格不得空白!"},
      {"txtPrm2", "150", "賣買權權利金不得空白!"},
      {"txtStrike4", "5900", "賣賣權執行價格不得空白!"},
      {"txtPrm4", "135.5", "賣賣權權利金不得空白!"}}},
    {"N18", "btnAdd", nothing, kWarrant},
    {"N18", "btnUpdate", loadStoredWarrant, withId(kWarrant)},
    {"N19", "btnUpdate", nothing, kThresholds},
    {"N19", "btnAdd", nothing, kThresholds},
    {"N33", "btnUpdate", nothing, {{"txtInt", "0.02", "無風險利率不得空白!"}}},
};

class BlankFields : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;

    // The fields before `from` hold their figures, `blank` and those from `from` on are blank; then the button.
    void press(QDialog& window, const BlankCase& c, size_t blank, size_t from) {
        for (size_t n = 0; n < c.fields.size(); ++n)
            hands::type(window, c.fields[n].edit, n == blank || n >= from ? "" : c.fields[n].figure);
        hands::click(window, c.button);
    }

    // One message, the field's, and the focus on the field.
    void expectNamed(QDialog& window, const Field& field, size_t messagesBefore) {
        ASSERT_EQ(dialogs.messages().size(), messagesBefore + 1) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(dialogs.lastMessage().toStdString(), field.blank);
        EXPECT_EQ(window.focusWidget() ? window.focusWidget()->objectName().toStdString() : "", field.edit);
    }

    void work(QDialog& window, const BlankCase& c) {
        c.prepare(window);
        for (size_t n = 0; n < c.fields.size(); ++n) {
            const Field& field = c.fields[n];
            SCOPED_TRACE(field.edit);
            size_t before = dialogs.messages().size();
            press(window, c, n, c.fields.size());
            expectNamed(window, field, before);
            before = dialogs.messages().size();
            press(window, c, n, n);
            {
                SCOPED_TRACE("with every field after it blank");
                expectNamed(window, field, before);
            }
        }
    }
};

TEST_F(BlankFields, EveryBlankFieldIsNamedInTheWindowsOrder) {
    for (const BlankCase& c : kCases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.button);
        bool opened = false;
        dialogs.queueModal([&](QDialog& window) {
            opened = true;
            work(window, c);
            return int(QDialog::Rejected);
        });
        frm01->findChild<QAction*>(QLatin1String(c.command))->trigger();
        EXPECT_TRUE(opened);
    }
}

} // namespace
