// The windows on a database filled the way users fill it: by converting closing-data files. Expected values
// are read from the files' own lines.

#include "db/frmDb.h"
#include "marketdata/closingdata.h"
#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"
#include "quote_fixture.h"
#include "quotes/fm205.h"
#include "quotes/fm206.h"
#include "quotes/fm401.h"
#include "quotes/quotekit.h"
#include "session/fm98.h"

#include <QDate>
#include <QRadioButton>
#include <cmath>
#include <map>

namespace {

// The tests below lean on this list: the volatility test needs exactly five days, and the board
// test needs 2002/12/06 to be the last. The files are named without slashes, while the dates
// inside their lines have them, so lookups use "2002/12/06".
const char* const kDays[] = {"20021202", "20021203", "20021204", "20021205", "20021206"};

// One Opt line: id, name, date, type, month, strike, open, high, low, close, settlement, volume, open
// interest, change in percent, change.
using OptionLine = QStringList;
// SetUp fills the members by position from fields 5, 6 and 7 of a Stk line, so their order here
// must stay close, high, low.
struct StockDay {
    double close, high, low;
};

class ConvertedData : public QuoteWindows {
protected:
    // Each file's lines go two ways: through the converter into the database, and split by hand
    // into the lists below. The windows read the first and the expectations the second, so a
    // conversion error shows as a difference.
    void SetUp() override {
        ConversionView quiet;
        ClosingDataConverter converter(fmDb->ADOConnection3, quiet, true);
        for (const char* day : kDays) {
            const auto lines = closingdata::LoadLines(QStringLiteral(KESTROVA_SOURCE_DIR "/data/Doc3/%1.txt").arg(day));
            converter.ConvertFileLines(lines, QDate::fromString(day, "yyyyMMdd"));
            for (const std::string& line : lines) {
                const QStringList f = QString::fromStdString(line).split('%');
                // mid(1, 15) drops the record mark, so field 1 of the file becomes index 0 of an
                // OptionLine. Sixteen fields are needed because shown() reads up to index 14.
                if (f[0] == "Opt" && f.size() >= 16)
                    options.push_back(f.mid(1, 15));
                if (f[0] == "Stk" && f.size() >= 8)
                    stocks[f[1]][f[3]] = {f[5].toDouble(), f[6].toDouble(), f[7].toDouble()};
            }
        }
    }

    // The lines of TXO on one day that pass a test.
    template <class Keep> std::vector<OptionLine> txo(const QString& date, Keep keep) const {
        // The result keeps the order of the file, so front() is the first matching line.
        std::vector<OptionLine> out;
        for (const OptionLine& o : options)
            if (o[0] == "TXO" && o[2] == date && keep(o))
                out.push_back(o);
        return out;
    }

    // A line as the board shows it: the date, then the numbers as plain decimal text.
    static QStringList shown(const OptionLine& o) {
        // Gives thirteen cells: three texts, the eight numbers at index 5 to 12, then the two
        // changes. The id and the name at index 0 and 1 are left out.
        QStringList cells = {o[2], o[3], o[4]};
        for (int i = 5; i <= 12; ++i)
            cells << numtext::general(o[i].toDouble());
        // The grid has the change before its percentage, the reverse of the file's order.
        cells << o[14] << o[13];
        return cells;
    }

    std::vector<OptionLine> options;
    std::map<QString, std::map<QString, StockDay>> stocks; // stock id, date → day
};

} // namespace

TEST_F(ConvertedData, BoardShowsTheConvertedQuotesOfTheChosenOption) {
    Tfm0206 board;
    board.show();
    QStringList items;
    for (int i = 0; i < board.cmbOpId->count(); ++i)
        items << board.cmbOpId->itemText(i);
    ASSERT_TRUE(items.contains("TXO-臺指選擇權")) << items.join(',').toStdString();
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));

    // The choice alone fills in the date, the underlying and its price; OK has not been pressed
    // yet.
    user::choose(board.cmbOpId, "TXO-臺指選擇權");
    EXPECT_EQ(board.dtDate1->date(), QDate(2002, 12, 6));
    EXPECT_EQ(board.txtStkId->text(), "1000-臺指選擇權");
    EXPECT_EQ(board.txtStkPrice->text(), numtext::formatFloat("0.00", stocks["1000"]["2002/12/06"].close));
    EXPECT_EQ(board.txtD->text(), "0.00"); // the index has no dividend

    // Calls of December with strikes from 4000 up, on the last day.
    user::choose(board.cmbOpType, "買權");
    user::choose(board.cmbYYYY, "2002");
    user::choose(board.cmbMM, "12");
    user::choose(board.cmbCondition, ">=");
    board.txtEp->setText("4000");
    user::click(board.btnOk);
    const auto expected = txo(
        "2002/12/06", [](const OptionLine& o) { return o[3] == "C" && o[4] == "200212" && o[5].toDouble() >= 4000; });
    // Guards the row loop: with nothing expected and nothing shown, the comparisons below would
    // pass without testing anything.
    ASSERT_GT(expected.size(), 3u);
    ASSERT_EQ(board.vaSpread1->MaxRows(), int(expected.size()));
    // Within one day, type and month a strike stands for one quote, so rows can be matched by
    // strike and the test does not depend on their order.
    std::map<double, QStringList> byStrike;
    for (const OptionLine& o : expected)
        byStrike[o[5].toDouble()] = shown(o);
    for (int row = 1; row <= board.vaSpread1->MaxRows(); ++row) {
        SCOPED_TRACE(row);
        QStringList cells;
        for (int col = 1; col <= 13; ++col)
            cells << board.vaSpread1->Text(col, row);
        // Column 4 is the strike. One that was not expected yields an empty list from the map, so
        // the comparison fails and does not crash.
        EXPECT_EQ(cells, byStrike[board.vaSpread1->Text(4, row).toDouble()]);
        // The last cell, the percentage, carries the mark that colours the row: red for a rise,
        // green for a fall, white without a mark.
        const QColor text = cells[12].startsWith("▲")   ? QColor(255, 0, 0)
                            : cells[12].startsWith("▼") ? QColor(0, 255, 0)
                                                        : QColor(255, 255, 255);
        EXPECT_EQ(user::fore(board.vaSpread1, 1, row), text);
        EXPECT_EQ(user::back(board.vaSpread1, 0, row), row % 2 ? QColor(0, 0, 0) : QColor(20, 20, 20));
    }

    // A row of another day shows that day's underlying close.
    board.dtDate1->setDate(QDate(2002, 12, 2));
    // Only the start date has moved, so the range now runs from 2002/12/02 to 2002/12/06 and must
    // give more rows than the last day alone.
    user::click(board.btnOk);
    ASSERT_GT(board.vaSpread1->MaxRows(), int(expected.size()));
    EXPECT_EQ(board.vaSpread1->Text(1, 1), "2002/12/02");
    user::clickRow(board.vaSpread1, 1);
    // The price belongs to the clicked row's date, not to the end date whose close the board
    // showed before.
    EXPECT_EQ(fm098->UnderlyingPrice, numtext::formatFloat("0.00", stocks["1000"]["2002/12/02"].close));
    EXPECT_EQ(fm098->UnderlyingId, "1000");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
}

TEST_F(ConvertedData, PickerHandsOnTheRowAsTheFileHoldsIt) {
    // A traded put on the second day.
    const auto traded = txo("2002/12/03", [](const OptionLine& o) { return o[3] == "P" && o[11].toDouble() > 0; });
    ASSERT_FALSE(traded.empty());
    const OptionLine& line = traded.front();
    fm098->PickOpId = "TXO";
    fm098->PickOptType = "P";
    // Condition 0 together with a strike lists that strike only.
    fm098->StrikeCondition = 0;
    fm098->PickStrike = line[5];
    fm098->PickDate = line[2];
    Tfm0205 picker;
    picker.show();
    // Type, strike and date are fixed by the wishes, so the month is what tells the listed rows
    // apart. Row 0 is the header, which lets 0 mean not found.
    int row = 0;
    for (int r = 1; r <= picker.vaSpread1->MaxRows(); ++r)
        if (picker.vaSpread1->Text(3, r) == line[4])
            row = r;
    ASSERT_GT(row, 0);
    user::clickRow(picker.vaSpread1, row);

    ASSERT_EQ(fm098->vaSpread1->MaxRows(), 1);
    QStringList transfer;
    for (int col = 1; col <= 14; ++col)
        transfer << fm098->vaSpread1->Text(col, 1);
    // The transfer row is the option's label followed by the same thirteen cells the board shows,
    // fourteen in all.
    EXPECT_EQ(transfer, QStringList({"TXO-臺指選擇權"}) + shown(line));
    EXPECT_EQ(fm098->UnderlyingPrice, numtext::formatFloat("0.00", stocks["1000"]["2002/12/03"].close));
    EXPECT_EQ(fm098->PremiumBasis, "1");
}

TEST_F(ConvertedData, VolatilityOfTheConvertedIndex) {
    // Over the five days: simple daily returns of the closes, annualised with 280 days.
    std::vector<double> closes;
    // The starting values lie beyond any index level, so the first day replaces both.
    double high = 0, low = 1e300;
    // The map is ordered by its date text, and yyyy/MM/dd sorts by time, so each close is followed
    // by that of the next trading day.
    for (const auto& [date, day] : stocks["1000"]) {
        closes.push_back(day.close);
        high = std::max(high, day.high);
        low = std::min(low, day.low);
    }
    ASSERT_EQ(closes.size(), 5u);
    double s1 = 0, s2 = 0;
    for (size_t i = 1; i < closes.size(); ++i) {
        const double r = closes[i] / closes[i - 1] - 1;
        s1 += r;
        s2 += r * r;
    }
    // Mean of the squares less the square of the mean, over the four returns that five closes
    // give. Returns of 0.01, -0.01, 0.01 and -0.01 make s1 0 and s2 0.0004, so the variance is
    // 0.0001 and the volatility sqrt(0.028), shown as "0.167". fabs keeps a rounding error just
    // below zero out of the square root.
    const double variance = std::fabs(s2 / 4 - (s1 / 4) * (s1 / 4));

    fm098->UnderlyingId = "1000";
    // The second method takes the whole range over its low: a high of 4800 and a low of 4500 give
    // 300 / 4500, shown as "0.067".
    for (const auto& [method, expected] :
         {std::pair{"變異數分析", std::sqrt(variance * 280)}, {"波段分析", (high - low) / low}}) {
        SCOPED_TRACE(method);
        Tfm0401 dialog;
        dialog.show();
        EXPECT_EQ(dialog.dtDate2->date(), QDate(2002, 12, 6));
        for (QRadioButton* b : dialog.rdsVarType->findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(method))
                user::click(b);
        user::click(dialog.btnOk);
        EXPECT_EQ(fm098->HistVolatility, numtext::formatFloat("0.000", expected));
    }
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
}
