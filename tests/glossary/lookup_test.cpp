/*
 * Checks the two look-up windows, Tfrm301 from English to Chinese and Tfrm302 from Chinese to
 * English. Each test puts rows into opdic (built in) or opdic1 (the user's own) with addTerm,
 * opens a window, looks a term up and reads the result, the explanation and the status panel. The
 * rows go in before the window opens or the glossary is switched, since that is when the key list
 * is read.
 */
#include "glossary/fm301.h"
#include "glossary/fm302.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"

#include <QTest>

namespace {

QStringList items(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// The table name goes into the SQL text because only values can be bound; the terms are bound, so
// an apostrophe in one needs no escaping.
void addTerm(const char* table, const QString& ename, const QString& cname, const QString& description) {
    fixture::exec(QStringLiteral("INSERT INTO %1 (ename, cname, description) VALUES (?, ?, ?)").arg(table),
                  {ename, cname, description});
}

class Lookup : public QuoteWindows {
protected:
    // Looks up through the button. user::choose is the other way in: picking a list entry finds
    // the term without btnBrowse.
    void type(GlossaryLookup& window, const QString& key) {
        window.cmbKey->setEditText(key);
        user::click(window.btnBrowse);
    }
};

} // namespace

TEST_F(Lookup, OpensOnTheBuiltInGlossarySortedWithoutTheReservedRow) {
    addTerm("opdic", "Velmarsh123321", "保留列", "不列出");
    Tfrm301 english;
    english.show();
    EXPECT_EQ(english.windowTitle(), "選擇權英翻中字典");
    EXPECT_EQ(english.txtTitle->text(), "投資英文詞彙字典");
    const QStringList keys = items(english.cmbKey);
    EXPECT_GE(keys.size(), 100);
    EXPECT_FALSE(keys.contains("Velmarsh123321"));
    QStringList sorted = keys;
    // Sorted without case: a plain QString comparison would put "Zebra" before "apple".
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(keys, sorted);
    EXPECT_TRUE(english.cmbKey->currentText().isEmpty());

    Tfrm302 chinese;
    chinese.show();
    EXPECT_EQ(chinese.windowTitle(), "選擇權中翻英字典");
    // Both directions list the same rows. The reserved row is known by its ename, yet the Chinese
    // list must hide it too.
    EXPECT_EQ(items(chinese.cmbKey).size(), keys.size());
    EXPECT_FALSE(items(chinese.cmbKey).contains("保留列"));
}

TEST_F(Lookup, LooksUpBothWaysIgnoringBlanksAndCase) {
    addTerm("opdic", "Zz Test Term", "測試詞", "第一行\n第二行 ");
    Tfrm301 english;
    english.show();
    type(english, "  zz test TERM ");
    EXPECT_EQ(english.txtCName->text(), "測試詞");
    EXPECT_EQ(english.Memo1->toPlainText(), "第一行\n第二行 "); // the explanation as stored

    Tfrm302 chinese;
    chinese.show();
    user::choose(chinese.cmbKey, "測試詞");
    EXPECT_EQ(chinese.txtEName->text(), "Zz Test Term");
}

// A term that no row carries empties the result and the explanation and says it was not found; the next term
// found clears that again.
TEST_F(Lookup, UnknownTermEmptiesTheResultAndSaysSo) {
    addTerm("opdic", "Zz Test Term", "測試詞", "說明");
    Tfrm301 english;
    english.show();
    type(english, "Zz Test Term");
    ASSERT_EQ(english.txtCName->text(), "測試詞");
    // A found term has filled the fields first, so that emptying them shows.
    type(english, "Xyzzy");
    EXPECT_EQ(english.txtCName->text(), "");
    EXPECT_EQ(english.Memo1->toPlainText(), "");
    EXPECT_EQ(english.StatusBar1->PanelText(1), "查詢資料不存在!");
    type(english, "Zz Test Term");
    EXPECT_EQ(english.txtCName->text(), "測試詞");
    EXPECT_TRUE(english.StatusBar1->PanelText(1).isEmpty());

    Tfrm302 chinese;
    chinese.show();
    user::choose(chinese.cmbKey, "測試詞");
    ASSERT_EQ(chinese.txtEName->text(), "Zz Test Term");
    type(chinese, "沒有這個詞");
    EXPECT_EQ(chinese.txtEName->text(), "");
    EXPECT_TRUE(chinese.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(chinese.StatusBar1->PanelText(1), "查詢資料不存在!");
}

TEST_F(Lookup, UserGlossaryDuplicatesQuotesAndTheReservedRow) {
    addTerm("opdic1", "Bull's Spread", "多頭價差", "第一筆");
    addTerm("opdic1", "Bull Spread", "多頭價差", "第二筆");
    addTerm("opdic1", "Velmarsh123321", "保留", "保留列的說明");
    Tfrm302 chinese;
    chinese.show();
    // Leftovers in all three fields, to show that changing the glossary clears them.
    chinese.txtEName->setText("x");
    chinese.Memo1->setPlainText("y");
    chinese.cmbKey->setEditText("z");
    // Item 1 reads opdic1, the user's terms; item 0 is the built-in opdic.
    chinese.rdsDicType->SetItemIndex(1);
    // Two rows share one Chinese term and are both listed, not merged; which of them a look-up
    // shows is left open below.
    EXPECT_EQ(items(chinese.cmbKey), QStringList({"多頭價差", "多頭價差"}));
    EXPECT_TRUE(chinese.cmbKey->currentText().isEmpty());
    EXPECT_TRUE(chinese.txtEName->text().isEmpty());
    EXPECT_TRUE(chinese.Memo1->toPlainText().isEmpty());
    type(chinese, "多頭價差");
    EXPECT_TRUE(chinese.Memo1->toPlainText() == "第一筆" || chinese.Memo1->toPlainText() == "第二筆");

    Tfrm301 english;
    english.show();
    english.rdsDicType->SetItemIndex(1);
    // Added in the opposite order: the space (0x20) sorts before the apostrophe (0x27).
    EXPECT_EQ(items(english.cmbKey), QStringList({"Bull Spread", "Bull's Spread"}));
    type(english, "Bull's Spread");
    EXPECT_EQ(english.Memo1->toPlainText(), "第一筆");
    // Only the lists hide the reserved row: typed, it is found.
    type(english, "Velmarsh123321");
    EXPECT_EQ(english.txtCName->text(), "保留");
}

TEST_F(Lookup, EmptyUserGlossaryAndAFailingList) {
    Tfrm301 english;
    english.show();
    const QStringList builtIn = items(english.cmbKey);
    english.rdsDicType->SetItemIndex(1);
    EXPECT_TRUE(items(english.cmbKey).isEmpty());
    // A glossary without rows is a valid answer, not a failure, so the panel stays empty.
    EXPECT_TRUE(english.StatusBar1->PanelText(1).isEmpty());

    // Back to the built-in list first, so that the next switch is a change and reads the dropped
    // table.
    english.rdsDicType->SetItemIndex(0);
    fixture::exec("DROP TABLE opdic1");
    english.rdsDicType->SetItemIndex(1);
    EXPECT_EQ(english.StatusBar1->PanelText(1), "查詢失敗!");
    EXPECT_EQ(items(english.cmbKey), builtIn); // the list stays as it was
}

TEST_F(Lookup, EnterInTheKeyBoxMovesOnAndLooksNothingUp) {
    Tfrm301 english;
    english.show();
    QApplication::setActiveWindow(&english);
    english.cmbKey->setFocus();
    english.cmbKey->setEditText("Call Option");
    const int count = english.cmbKey->count();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), english.cmbKey->lineEdit());
    EXPECT_TRUE(english.txtCName->text().isEmpty());
    // An editable QComboBox by default adds typed text as an item on Return, so the count is
    // compared.
    EXPECT_EQ(english.cmbKey->count(), count);
}
