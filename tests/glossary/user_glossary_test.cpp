/*
 * Checks Tfrm303, the window in which users add, change and delete their own terms in opdic1. The
 * fixture keeps one window open for each test; enter fills its fields, doubleClick loads a row of
 * the list for change or deletion, and stored reads back what the table really holds. Outcomes of
 * adding, changing and deleting appear in the first status panel, while refused input is reported
 * through a dialog. Rows inserted by SQL show in the list only after FormActivate.
 */
#include "db/frmDb.h"
#include "glossary/fm303.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

class UserGlossary : public QuoteWindows {
protected:
    void SetUp() override {
        window.show();
        // Focus checks and clicks at cell positions need a window that is on screen and active.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    void enter(const QString& e, const QString& c, const QString& d) {
        window.txtEName->setText(e);
        window.txtCName->setText(c);
        window.txtDescription->setPlainText(d);
    }

    QString stored(const QString& ename, const char* column) {
        Query& q = fmDb->ADOQuery4;
        q.SetSql(QStringLiteral("SELECT %1 FROM opdic1 WHERE ename = ?").arg(column));
        q.AddParam(ename);
        q.Open();
        const QString value = q.Eof() ? QStringLiteral("<none>") : q.FieldAsString(column);
        q.Close();
        return value;
    }

    void doubleClick(int row) {
        // Terms start at row 1 because row 0 holds the headings. visualRect gives viewport
        // coordinates, so the clicks go to the viewport.
        const QPoint centre = window.vaSpread1->visualRect(window.vaSpread1->model()->index(row, 1)).center();
        QTest::mouseClick(window.vaSpread1->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(window.vaSpread1->viewport(), Qt::LeftButton, {}, centre);
    }

    // Constructed after the QuoteWindows base and destroyed before it, so what the base's
    // constructor sets up outlives the window.
    Tfrm303 window;
};

} // namespace

// An ASCII character counts 1 byte, a Chinese one 2 and a line break 2, so "a\nb" is 1 + 2 + 1 = 4
// and 127 Chinese characters are 254.
TEST(GlossaryText, Big5LengthAndTrimming) {
    const struct {
        QString text;
        int bytes;
    } cases[] = {{"", 0}, {"abc", 3}, {"買權", 4}, {"a\nb", 4}, {QString(127, QChar(0x6B0A)), 254}};
    for (const auto& c : cases)
        EXPECT_EQ(Tfrm303::Big5Length(c.text), c.bytes) << c.text.toStdString();
    // Blanks and control characters go at both ends, while inner line breaks stay. The space after
    // \x01 also ends the escape: without it, D and e would be read as hex digits.
    EXPECT_EQ(Tfrm303::TrimmedTerm(QString("\t\x01 Delta \r\n")), "Delta");
    EXPECT_EQ(Tfrm303::TrimmedTerm(" 第一行\n第二行 "), "第一行\n第二行");
}

TEST_F(UserGlossary, AddsTrimmedTermsAndRefusesAnExistingOneFirst) {
    EXPECT_EQ(window.txtTitle->text(), "自訂詞彙資料維護");
    EXPECT_EQ(window.windowTitle(), "frm303");
    enter("  Gamma Scalp ", " 伽瑪調整 ", " 隨標的變動\n調整部位 ");
    user::click(window.btnAdd);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    EXPECT_EQ(stored("Gamma Scalp", "cname"), "伽瑪調整");
    EXPECT_EQ(stored("Gamma Scalp", "description"), "隨標的變動\n調整部位");
    ASSERT_EQ(window.vaSpread1->MaxRows(), 1);
    EXPECT_EQ(window.vaSpread1->Text(1, 1), "Gamma Scalp");
    EXPECT_EQ(window.vaSpread1->Text(3, 0), "內容");

    // Present already (after trimming, without case): refused before the empty Chinese term is noticed.
    enter("gamma scalp ", "", "");
    user::click(window.btnAdd);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "資料己存在,不得再新增!");
    // A term already present is reported in the status bar alone, without a dialog.
    EXPECT_TRUE(dialogs.messages().empty());

    enter("It's \"quoted\"", "引號", "");
    user::click(window.btnAdd);
    EXPECT_EQ(stored("It's \"quoted\"", "cname"), "引號");
    EXPECT_EQ(user::column(window.vaSpread1, 1), QStringList({"Gamma Scalp", "It's \"quoted\""}));
}

TEST_F(UserGlossary, ValidationOrderAndTheDescriptionLimit) {
    // The limit is 255 Big5 bytes, not characters: 127 Chinese characters make 254 and pass, 128
    // make 256 and fail. With a line break, 126 characters and "x" make 252 + 2 + 1 = 255 and
    // pass; one more letter makes 256. Each accepted term has its own name, so none is refused as
    // a duplicate.
    const struct {
        QString e, c, d;
        const char* message; // empty: accepted
    } cases[] = {
        {"", "中", "", "英文字義不得空白!"},
        // A term under the key of the reserved row would never be listed, so never changed or deleted.
        {"Velmarsh123321", "保留", "", "英文字義不得使用系統保留字!"},
        {"A1", " ", "", "中文字義不得為空白!"},
        {"A2", "中", QString(255, 'x'), ""},
        {"A3", "中", QString(127, QChar(0x5B57)), ""},
        {"A4", "中", QString(128, QChar(0x5B57)), "詳述字數太多,最多只能255字!"},
        {"A5", "中", QString(126, QChar(0x5B57)) + "\nx", ""},
        {"A6", "中", QString(126, QChar(0x5B57)) + "\nxy", "詳述字數太多,最多只能255字!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e.toStdString());
        // Messages pile up over the loop, so an accepted term is known by an unchanged count.
        const size_t shown = dialogs.messages().size();
        enter(c.e, c.c, c.d);
        user::click(window.btnAdd);
        if (QString(c.message).isEmpty()) {
            EXPECT_EQ(dialogs.messages().size(), shown);
            EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
        } else {
            EXPECT_EQ(dialogs.lastMessage(), c.message);
            EXPECT_EQ(stored(c.e, "cname"), "<none>");
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), window.txtDescription);
}

TEST_F(UserGlossary, EnterMovesOnWithoutALineBreak) {
    window.txtDescription->setFocus();
    window.txtDescription->setPlainText("說明");
    QTest::keyClick(window.txtDescription, Qt::Key_Return);
    EXPECT_EQ(window.txtDescription->toPlainText(), "說明");
    EXPECT_NE(QApplication::focusWidget(), window.txtDescription);
}

TEST_F(UserGlossary, ChangeAndDeleteALoadedRow) {
    fixture::exec("INSERT INTO opdic1 VALUES ('Velmarsh123321', '保留', ''), ('Vega', '韋加', '舊說明')");
    // The rows were inserted by SQL, which the window does not notice; FormActivate fills the list
    // again.
    window.FormActivate();
    ASSERT_EQ(user::column(window.vaSpread1, 1), QStringList({"Vega"}));
    doubleClick(1);
    EXPECT_EQ(window.txtEName->text(), "Vega");
    EXPECT_EQ(window.txtDescription->toPlainText(), "舊說明");
    // The term is the key of the loaded row, so it is locked until the change is done.
    EXPECT_FALSE(window.txtEName->isEnabled());
    EXPECT_TRUE(window.btnUpdate->isEnabled());

    window.txtDescription->setPlainText("新說明");
    user::click(window.btnUpdate);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "修改成功!");
    EXPECT_EQ(stored("Vega", "description"), "新說明");
    EXPECT_TRUE(window.txtEName->isEnabled());
    EXPECT_FALSE(window.btnUpdate->isEnabled());
    // The texts stay: adding them again finds the term present.
    user::click(window.btnAdd);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "資料己存在,不得再新增!");

    doubleClick(1);
    user::click(window.btnDelete);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "刪除成功!");
    EXPECT_EQ(window.vaSpread1->MaxRows(), 0);
    // The texts stay: adding them again stores the term once more.
    user::click(window.btnAdd);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");

    // A loaded term that is gone when it is changed or deleted (another program deleted it): nothing is
    // changed, and the window says so.
    doubleClick(1);
    fixture::exec("DELETE FROM opdic1 WHERE ename = 'Vega'");
    window.txtCName->setText("韋加二");
    // The change matches no row now: it fails, must not insert the term anew, and still ends the
    // loaded state.
    user::click(window.btnUpdate);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "修改失敗!");
    EXPECT_EQ(stored("Vega", "cname"), "<none>");
    EXPECT_FALSE(window.btnUpdate->isEnabled());
    doubleClick(1); // the list was not refilled: it still shows the term
    user::click(window.btnDelete);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "刪除失敗!");

    // The reserved row is neither listed nor can it be added.
    enter("Velmarsh123321", "x", "");
    user::click(window.btnAdd);
    // The reserved row inserted at the start still exists, and the check for an existing term
    // comes first; without that row the answer would be the reserved-word message.
    EXPECT_EQ(window.StatusBar1->PanelText(0), "資料己存在,不得再新增!");

    user::click(window.btnCancel);
    EXPECT_TRUE(window.txtEName->text().isEmpty());
    EXPECT_TRUE(window.txtDescription->toPlainText().isEmpty());
}

// A text pasted with half a character pair in it (a lone surrogate) is no text the glossary can keep: it is
// refused, never merged with the character after it.
TEST_F(UserGlossary, PastedTextThatIsNotValidUnicodeIsRefused) {
    // 0xD800 is the first half of a surrogate pair, and "2" cannot be its second half.
    const QString broken = QStringLiteral("1") + QChar(0xD800) + QStringLiteral("2");
    const struct {
        QWidget* edit;
        const char* message;
    } cases[] = {{window.txtEName, "英文字義含有無效的字元!"},
                 {window.txtCName, "中文字義含有無效的字元!"},
                 {window.txtDescription, "詳述含有無效的字元!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // All three fields get valid text again, so each case breaks one alone.
        enter("Rho", "羅", "利率");
        QGuiApplication::clipboard()->setText(broken);
        c.edit->setFocus();
        QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
        user::click(window.btnAdd);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(QApplication::focusWidget(), c.edit);
        EXPECT_EQ(fixture::rowCount("opdic1"), 0);
    }
    // A change of a loaded row is refused the same way.
    fixture::exec("INSERT INTO opdic1 VALUES ('Rho', '羅', '')");
    window.FormActivate();
    doubleClick(1);
    // Without a loaded row the button is disabled, and the click below would prove nothing.
    ASSERT_TRUE(window.btnUpdate->isEnabled());
    QGuiApplication::clipboard()->setText(broken);
    window.txtCName->setFocus();
    QTest::keyClick(window.txtCName, Qt::Key_V, Qt::ControlModifier);
    user::click(window.btnUpdate);
    EXPECT_EQ(dialogs.lastMessage(), "中文字義含有無效的字元!");
    EXPECT_EQ(stored("Rho", "cname"), "羅");
}
