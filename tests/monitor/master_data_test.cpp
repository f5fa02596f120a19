#include "db/frmDb.h"
#include "monitor/fm202.h"
#include "monitor/fm203.h"
#include "monitor/watchlist.h"
#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"
#include "session/fm98.h"
#include "support/black_scholes.h"
#include "support/user_hands.h"

#include <QTest>

namespace {

class MasterData : public QuoteWindows {
protected:
    void SetUp() override {
        fm098->SessionRiskFreeRate = "0.02";
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }

    // A complete form for a call warrant expiring on the date given.
    void fill(const QString& name, const QString& strike, const QDate& due = QDate(2027, 3, 17)) {
        window.txtOpName->setText(name);
        window.txtX->setText(strike);
        window.txtP->setText("2.5");
        window.txtV->setText("0.3");
        window.txtD->setText("0");
        window.txtR->setText("0.02");
        window.txtS->setText("48");
        window.txtRatio->setText("1");
        window.DtDate->setDate(due);
    }

    QString stored(const QString& id, const QString& column) {
        Query& q = fmDb->ADOQuery4;
        q.SetSql(QStringLiteral("SELECT %1 FROM OpWatch WHERE OpId = ?").arg(column));
        q.AddParam(id);
        q.Open();
        const QString value = q.Eof() ? QString("<none>") : q.FieldAsString(column);
        q.Close();
        return value;
    }

    void doubleClick(int row) {
        const QModelIndex cell = window.vaSpread1->model()->index(row, 2);
        ASSERT_TRUE(cell.isValid());
        const QPoint centre = window.vaSpread1->visualRect(cell).center();
        QTest::mouseClick(window.vaSpread1->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(window.vaSpread1->viewport(), Qt::LeftButton, {}, centre);
    }

    // Loads the listed warrant by a double click, as a user does, and deletes it.
    void deleteListed(const QString& id) {
        const int row = int(user::column(window.vaSpread1, 1).indexOf(id)) + 1;
        ASSERT_GT(row, 0) << id.toStdString();
        doubleClick(row);
        ASSERT_EQ(window.txtOpId->text(), id);
        ASSERT_TRUE(window.btnDelete->isEnabled());
        user::click(window.btnDelete);
    }

    Tfm0202 window;
};

} // namespace

TEST(WatchKeys, NextKeyIsTheLargestPlusOneInSixDigits) {
    const struct {
        const char* largest;
        const char* next;
    } cases[] = {{"", "000001"}, {"41", "000042"}, {"99", "000100"}, {"000041", "000042"}, {"999999", "1000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        EXPECT_EQ(monitor::nextWatchKey(c.largest), c.next);
    }
}

TEST_F(MasterData, AddsListsAndRefusesDuplicates) {
    EXPECT_EQ(window.txtR->text(), "0.02");
    EXPECT_TRUE(window.btnAdd->isEnabled());
    EXPECT_FALSE(window.btnUpdate->isEnabled());
    fill("CAO-台積電認購", "50");
    user::click(window.btnAdd);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    EXPECT_EQ(window.txtOpId->text(), "000001");
    ASSERT_EQ(window.vaSpread1->MaxRows(), 1);
    const QStringList row = [&] {
        QStringList cells;
        for (int col = 1; col <= 12; ++col)
            cells << window.vaSpread1->Text(col, 1);
        return cells;
    }();
    EXPECT_EQ(row, QStringList({"000001", "CAO-台積電認購", "Call", "48", "50", "2.5", "2027/03/17", "0.3", "0", "1",
                                "0.02", "Y"}));
    EXPECT_EQ(window.vaSpread1->Text(7, 0), "到期日");

    // Same name, strike and expiry: refused, the id edit already shows the next key.
    user::click(window.btnAdd);
    EXPECT_EQ(dialogs.lastMessage(), "權證代號已存在,不得再增加!");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "資料己存在,不得再新增!");
    EXPECT_EQ(window.txtOpId->text(), "000002");
    EXPECT_EQ(fixture::rowCount("OpWatch"), 1);

    // Another strike or another expiry is a new warrant.
    window.txtX->setText("55");
    user::click(window.btnAdd);
    fill("CAO-台積電認購", "50", QDate(2027, 6, 16));
    user::click(window.btnAdd);
    EXPECT_EQ(window.vaSpread1->MaxRows(), 3);
    EXPECT_EQ(user::column(window.vaSpread1, 1), QStringList({"000001", "000002", "000003"}));
}

TEST_F(MasterData, KeysAfterDeletesAndAroundTheReservedRow) {
    fixture::exec(
        "INSERT INTO OpWatch (OpId, OpName, AddWatch) VALUES ('000041', 'a', '0'), ('Velmarsh123321', 'r', '1')");
    window.FormActivate();
    // The reserved row is never listed and never stops an add.
    EXPECT_EQ(user::column(window.vaSpread1, 1), QStringList({"000041"}));
    fill("b", "10");
    user::click(window.btnAdd);
    EXPECT_EQ(window.txtOpId->text(), "000042");
    fill("c", "10");
    user::click(window.btnAdd);
    EXPECT_EQ(window.txtOpId->text(), "000043");

    // A deleted key is not reused unless it was the largest.
    deleteListed("000042");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "刪除成功!");
    EXPECT_FALSE(window.btnDelete->isEnabled());
    fill("d", "10");
    user::click(window.btnAdd);
    EXPECT_EQ(window.txtOpId->text(), "000044");
    deleteListed("000044");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "刪除成功!");
    fill("e", "10");
    user::click(window.btnAdd);
    EXPECT_EQ(window.txtOpId->text(), "000044");
}

TEST_F(MasterData, NotWatchedPutWithQuotesInItsName) {
    window.rdsOpType->SetItemIndex(1);
    window.rdsAddWatch->SetItemIndex(1);
    fill("O'Neil \"認售\"", "40");
    user::click(window.btnAdd);
    EXPECT_EQ(stored("000001", "OpName"), "O'Neil \"認售\"");
    EXPECT_EQ(stored("000001", "OpType"), "1");
    EXPECT_EQ(stored("000001", "AddWatch"), "1");
    EXPECT_EQ(stored("000001", "DueDates"), "2027-03-17");
    EXPECT_EQ(window.vaSpread1->Text(3, 1), "Put");
    EXPECT_EQ(window.vaSpread1->Text(12, 1), "N");
}

// A blank edit is named; a warrant price or spot of 0 (no trade, no close) and a ratio of 0 or below (a warrant on
// nothing) are refused by name, on 新增 and on 修改 alike: the monitor would measure a price that is not there.
TEST_F(MasterData, ValidationNamesTheFirstBlankOrRefusedEdit) {
    const struct {
        QLineEdit* Tfm0202::*edit;
        const char* typed;
        const char* message;
    } cases[] = {
        {&Tfm0202::txtOpName, " ", "權證名稱不得空白!"},  {&Tfm0202::txtX, " ", "權證執行價格不得空白!"},
        {&Tfm0202::txtP, " ", "權證價格不得空白!"},       {&Tfm0202::txtV, " ", "波動率不得空白!"},
        {&Tfm0202::txtD, " ", "標的證券股利率不得空白!"}, {&Tfm0202::txtR, " ", "無風險利率不得空白!"},
        {&Tfm0202::txtS, " ", "現貨價格不得空白!"},       {&Tfm0202::txtRatio, " ", "執行比率不得空白!"},
        {&Tfm0202::txtP, "0", "權證價格必須大於0!"},      {&Tfm0202::txtS, "0", "現貨價格必須大於0!"},
        {&Tfm0202::txtS, "0.00", "現貨價格必須大於0!"},   {&Tfm0202::txtRatio, "0", "執行比率必須大於0!"},
        {&Tfm0202::txtRatio, "-1", "執行比率必須大於0!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fill("n", "10");
        (window.*c.edit)->setText(c.typed);
        user::click(window.btnAdd);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(QApplication::focusWidget(), window.*c.edit);
        EXPECT_TRUE(window.StatusBar1->PanelText(0).isEmpty());
    }
    EXPECT_EQ(fixture::rowCount("OpWatch"), 0);

    fill("n", "10");
    user::click(window.btnAdd);
    ASSERT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    doubleClick(1);
    window.txtP->setText("0");
    user::click(window.btnUpdate);
    EXPECT_EQ(dialogs.lastMessage(), "權證價格必須大於0!");
    EXPECT_TRUE(window.StatusBar1->PanelText(0).isEmpty());
    EXPECT_EQ(stored("000001", "Premium"), "2.5");
}

// A pick names the calls and the puts of an option alike: the call and the put of one series are two warrants,
// each stored with its own type and priced as such by the monitor. The same type twice is still refused.
TEST_F(MasterData, ACallAndAPutOfOneSeriesAreTwoWarrants) {
    fill("CBO-鴻海選擇權", "24");
    user::click(window.btnAdd);
    ASSERT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    hands::choose(window, "rdsOpType", 1);
    user::click(window.btnAdd);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!") << dialogs.lastMessage().toStdString();
    EXPECT_EQ(stored("000001", "OpType"), "0");
    EXPECT_EQ(stored("000002", "OpType"), "1");
    user::click(window.btnAdd);
    EXPECT_EQ(dialogs.lastMessage(), "權證代號已存在,不得再增加!");
    EXPECT_EQ(fixture::rowCount("OpWatch"), 2);

    Tfm0203 monitor;
    monitor.show();
    Spread* g = monitor.vaSpread1;
    ASSERT_EQ(g->MaxRows(), 2);
    EXPECT_EQ(user::column(g, 3), QStringList({"Call", "Put"}));
    const double T = fm098->DaysBetween(numtext::dateText(QDate::currentDate()), "2027/03/17") / 365.0;
    EXPECT_NEAR(g->Text(12, 1).toDouble(), black_scholes::value(true, 48, 24, 0.02, T, 0.3, 0), 0.006);
    EXPECT_NEAR(g->Text(12, 2).toDouble(), black_scholes::value(false, 48, 24, 0.02, T, 0.3, 0), 0.006);
}

TEST_F(MasterData, DoubleClickLoadsARowForUpdate) {
    fixture::addOption("CAO", "台積電選擇權", "2330");
    fill("CAO-台積電認購", "50");
    user::click(window.btnAdd);
    window.txtOpName->clear();
    doubleClick(1);
    EXPECT_EQ(window.txtOpId->text(), "000001");
    EXPECT_EQ(window.txtOpName->text(), "CAO-台積電認購");
    EXPECT_EQ(window.DtDate->date(), QDate(2027, 3, 17));
    EXPECT_EQ(fm098->UnderlyingId, "2330");
    EXPECT_TRUE(window.btnUpdate->isEnabled());
    EXPECT_TRUE(window.btnDelete->isEnabled());

    window.txtP->setText("3.25");
    window.rdsAddWatch->SetItemIndex(1);
    user::click(window.btnUpdate);
    EXPECT_EQ(window.StatusBar1->PanelText(0), "修改成功!");
    EXPECT_EQ(stored("000001", "Premium"), "3.25");
    EXPECT_EQ(window.vaSpread1->Text(12, 1), "N");
    EXPECT_FALSE(window.btnUpdate->isEnabled());

    // An id that no row has, typed over the loaded one: nothing is changed or deleted, and the window says so.
    for (QPushButton* action : {window.btnUpdate, window.btnDelete}) {
        SCOPED_TRACE(action->text().toStdString());
        doubleClick(1);
        hands::type(window, "txtOpId", "999999");
        user::click(action);
        EXPECT_EQ(window.StatusBar1->PanelText(0), action == window.btnUpdate ? "修改失敗!" : "刪除失敗!");
        EXPECT_EQ(fixture::rowCount("OpWatch"), 1);
        EXPECT_EQ(stored("000001", "Premium"), "3.25");
        EXPECT_EQ(stored("999999", "Premium"), "<none>");
        // A failed action leaves the row loaded.
        EXPECT_TRUE(window.btnUpdate->isEnabled());
    }

    // The title row is read like any other: its "到期日" is no date.
    const size_t shown = dialogs.messages().size();
    doubleClick(0);
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
    EXPECT_TRUE(dialogs.lastMessage().contains("到期日")) << dialogs.lastMessage().toStdString();
}

// The picker's type box can be switched: a put picked while the window is at 買權 is stored as the put it is.
TEST_F(MasterData, APickedPutIsStoredAsAPut) {
    ASSERT_EQ(window.rdsOpType->ItemIndex(), 0);
    dialogs.queueModal([](QDialog&) {
        EXPECT_EQ(fm098->PickOptType, "C");
        const QStringList row =
            QString("CAO-台積電選擇權|2026/12/17|P|202701|55|5|5.2|4.9|5.05|5.05|80|300|0.05|▲1.00%").split('|');
        fm098->vaSpread1->SetMaxRows(1);
        for (int col = 1; col <= 14; ++col)
            fm098->vaSpread1->SetText(col, 1, row[col - 1]);
        fm098->UnderlyingPrice = "50.00";
        fm098->DividendText = "0.00";
        return int(QDialog::Accepted);
    });
    user::click(window.cmbGetOpt);
    EXPECT_EQ(window.rdsOpType->ItemIndex(), 1);
    window.txtV->setText("0.3");
    window.txtRatio->setText("1");
    user::click(window.btnAdd);
    ASSERT_EQ(window.StatusBar1->PanelText(0), "新增成功!") << dialogs.lastMessage().toStdString();
    EXPECT_EQ(stored("000001", "OpType"), "1");
    EXPECT_EQ(stored("000001", "Strikes"), "55");
    EXPECT_EQ(stored("000001", "Premium"), "5.05");
    EXPECT_EQ(window.vaSpread1->Text(3, 1), "Put");
}

TEST_F(MasterData, PickedQuoteFillsTheFormAndFiltersByType) {
    fixture::exec("INSERT INTO LastTradeDate (YYYYMM, TradeDate) VALUES ('209903', '2099-03-18')");
    window.rdsOpType->SetItemIndex(1);
    window.txtV->setText("0.25");
    window.txtOpId->setText("kept");
    dialogs.queueModal([](QDialog& picker) {
        EXPECT_EQ(picker.objectName(), "fm0205");
        EXPECT_EQ(fm098->PickOptType, "P");
        EXPECT_EQ(fm098->StrikeCondition, 5);
        const QStringList row = {"CAP-台積電認售", "2003/02/20", "P",  "209903", "45",    "2", "2.5", "1.8", "2.2",
                                 "2.25",           "50",         "70", "0.1",    "▲4.76%"};
        fm098->vaSpread1->SetMaxRows(1);
        for (int col = 1; col <= 14; ++col)
            fm098->vaSpread1->SetText(col, 1, row[col - 1]);
        fm098->UnderlyingPrice = "44.10";
        fm098->DividendText = "0.60";
        fm098->PremiumBasis = "2";
        return int(QDialog::Accepted);
    });
    user::click(window.cmbGetOpt);
    EXPECT_EQ(window.txtOpName->text(), "CAP-台積電認售");
    EXPECT_EQ(window.txtS->text(), "44.10");
    EXPECT_EQ(window.txtX->text(), "45");
    EXPECT_EQ(window.txtP->text(), "2.25"); // the settlement, whatever the picker's price basis
    EXPECT_EQ(window.DtDate->date(), QDate(2099, 3, 18));
    EXPECT_EQ(window.txtD->text(), "0.0136"); // the yield of 0.60 a share on 44.10
    EXPECT_EQ(window.txtV->text(), "0.25");
    EXPECT_EQ(window.txtOpId->text(), "kept");
    EXPECT_EQ(fm098->PickOpId, "CAP");
    EXPECT_EQ(fm098->PickDate, "2003/02/20");
    EXPECT_EQ(fm098->PickStrike, "45");
}

// The dividend a pick hands over is an amount a share; the monitor reads the stored dividend as the model's
// yield. A picked stock warrant is stored with the yield, and the monitor prices it at that yield.
TEST_F(MasterData, PickedDividendReachesTheMonitorAsItsYield) {
    const auto pick = [this](const char* underlyingPrice) {
        dialogs.queueModal([underlyingPrice](QDialog&) {
            const QStringList row =
                QString("CAO-台積電選擇權|2026/12/17|C|202703|50|1.6|1.8|1.5|1.65|1.70|120|300|0.05|▲3.03%").split('|');
            fm098->vaSpread1->SetMaxRows(1);
            for (int col = 1; col <= 14; ++col)
                fm098->vaSpread1->SetText(col, 1, row[col - 1]);
            fm098->UnderlyingPrice = underlyingPrice;
            fm098->DividendText = "0.80";
            return int(QDialog::Accepted);
        });
        user::click(window.cmbGetOpt);
    };
    // No close of the underlying on the picked day (no row, or a close of 0): no spot and no yield of the
    // dividend, and 新增 names each rather than store the warrant at a spot or a yield of 0.
    for (const char* noClose : {"0.00", ""}) {
        SCOPED_TRACE(noClose);
        window.txtS->setText("46");
        pick(noClose);
        EXPECT_EQ(window.txtS->text(), "");
        EXPECT_EQ(window.txtD->text(), "");
        window.txtV->setText("0.3");
        window.txtRatio->setText("1");
        user::click(window.btnAdd);
        EXPECT_EQ(dialogs.lastMessage(), "標的證券股利率不得空白!");
        EXPECT_EQ(window.focusWidget(), window.txtD);
        window.txtD->setText("0.017");
        user::click(window.btnAdd);
        EXPECT_EQ(dialogs.lastMessage(), "現貨價格不得空白!");
        EXPECT_EQ(window.focusWidget(), window.txtS);
        EXPECT_EQ(fixture::rowCount("OpWatch"), 0);
    }

    pick("47.10");
    EXPECT_EQ(window.txtD->text(), "0.0170"); // 0.80 / 47.10
    window.txtV->setText("0.3");
    window.txtRatio->setText("1");
    user::click(window.btnAdd);
    ASSERT_EQ(window.StatusBar1->PanelText(0), "新增成功!") << dialogs.lastMessage().toStdString();

    Tfm0203 monitor;
    monitor.show();
    Spread* g = monitor.vaSpread1;
    ASSERT_EQ(g->MaxRows(), 1);
    EXPECT_EQ(g->Text(7, 1), "0.017");
    const QDate due = window.DtDate->date();
    const double T = fm098->DaysBetween(numtext::dateText(QDate::currentDate()), numtext::dateText(due)) / 365.0;
    EXPECT_NEAR(g->Text(12, 1).toDouble(), black_scholes::value(true, 47.1, 50, 0.02, T, 0.3, 0.017), 0.006);
}

TEST_F(MasterData, VolatilityButtonWaitsForAnUnderlying) {
    fm098->UnderlyingId.clear();
    user::click(window.btnVar);
    EXPECT_TRUE(dialogs.modals().isEmpty());

    fixture::addOption("CAO", "台積電選擇權", "2330");
    fixture::createStockTable("2330");
    fixture::addStockDay("2330", "2003-02-20", 44.1);
    fm098->UnderlyingId = "2330";
    dialogs.queueModal([](QDialog& dialog) {
        fm098->HistVolatility = "0.321";
        return int(dialog.objectName() == "fm0401" ? QDialog::Accepted : QDialog::Rejected);
    });
    user::click(window.btnVar);
    EXPECT_EQ(dialogs.modals(), QStringList({"fm0401"}));
    EXPECT_EQ(window.txtV->text(), "0.321");
}

// The volatility dialog worked by its buttons: 確定 fills the volatility edit, 離開 leaves what it holds, also
// after an earlier result of the run.
TEST_F(MasterData, LeavingTheVolatilityDialogKeepsTheVolatility) {
    fixture::addOption("CAO", "台積電選擇權", "2330");
    fixture::createStockTable("2330");
    // Closes 100, 110, 99: returns 0.1 and -0.1, sqrt(0.01) * sqrt(280) = 1.673.
    fixture::addStockDay("2330", "2003-02-18", 100);
    fixture::addStockDay("2330", "2003-02-19", 110);
    fixture::addStockDay("2330", "2003-02-20", 99);
    fm098->UnderlyingId = "2330";
    const auto workDialog = [&](const QString& button) {
        dialogs.queueModal([button](QDialog& dialog) {
            user::click(dialog.findChild<QAbstractButton*>(button));
            return dialog.result();
        });
        user::click(window.btnVar);
    };
    window.txtV->setText("0.3");
    workDialog("Button3"); // 離開
    EXPECT_EQ(window.txtV->text(), "0.3");
    workDialog("btnOk"); // 確定
    EXPECT_EQ(window.txtV->text(), "1.673");
    window.txtV->setText("0.3");
    workDialog("Button3");
    EXPECT_EQ(window.txtV->text(), "0.3");
}
