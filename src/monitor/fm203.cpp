/*
 * Evaluates the warrants marked for watching and fills a grid of sixteen columns, the last four
 * being measures compared with thresholds. FormActivate runs the steps in a fixed order:
 * LoadThresholds reads the limits, SetupMonitorGrid empties the grid and writes them into the
 * titles, and EvaluateWatchList prices the rows and colours the alerts. A change of a direction
 * box repeats the last two steps with the limits already loaded. Thresholds, boxes and measures
 * are matched by position, so their order has to stay the same throughout.
 */
#include "monitor/fm203.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "monitor/watchlist.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/statuspanels.h"
#include "session/fm98.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

// These texts fill the direction boxes and are also what EvaluateWatchList compares with: kAbove
// means at or over the threshold, any other text at or under it.
const QString kAbove = QStringLiteral("大於");
const QString kBelow = QStringLiteral("小於");

// Entry n - 1 describes grid column n, as column 0 is the row header.
struct Column {
    const char* title;
    double width;
};
// Columns 1..16; the titles of 13 to 16 are followed by their threshold.
const Column kColumns[] = {
    {"權證代號", 8},         {"權證名稱", 8},     {"類別", 4},         {"到期日", 8},
    {"波動率", 6},           {"無風險利率", 6},   {"股利率", 4},       {"執行比率", 4},
    {"執行價格", 4},         {"現貨價格", 4},     {"權證市價", 4},     {"理論價", 6},
    {"理論價與市價差  ", 8}, {"理論溢價比  ", 6}, {"市價溢價比  ", 6}, {"隱涵波動率  ", 6},
};

// A measure that cannot be shown is an empty cell.
QString twoDecimals(double value) {
    return numtext::cellText(QStringLiteral("0.00"), value);
}

} // namespace

Tfm0203::Tfm0203(QWidget* owner)
    : ui::TitledPage(owner, QStringLiteral("fm0203"), QStringLiteral("選擇權監看系統"),
                     QStringLiteral("選擇權監看系統")) {
    buildControls();
    // QComboBox::activated comes from a user's choice and not from setCurrentIndex, so resetting
    // the boxes in FormActivate does not start an evaluation for each of them.
    connect(cmbAlarm1, &QComboBox::activated, this, &Tfm0203::cmbAlarm1Click);
    connect(cmbAlarm2, &QComboBox::activated, this, &Tfm0203::cmbAlarm2Click);
    connect(cmbAlarm3, &QComboBox::activated, this, &Tfm0203::cmbAlarm3Click);
    connect(cmbAlarm4, &QComboBox::activated, this, &Tfm0203::cmbAlarm4Click);
    connect(btnGrid1B, &QPushButton::clicked, this, &Tfm0203::btnGrid1BClick);
    connect(btnGrid1S, &QPushButton::clicked, this, &Tfm0203::btnGrid1SClick);
    connect(btnExit, &QPushButton::clicked, this, &Tfm0203::btnExitClick);
    ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
}

void Tfm0203::buildControls() {
    QVBoxLayout* page = Page();

    auto* alarms = new QGroupBox(QStringLiteral("警示標準"), this);
    auto* grid = new QGridLayout(alarms);
    // Holds the addresses of the members, so the loop below can create each pair of widgets and
    // store it in its own field. The order is that of grid columns 13 to 16.
    const struct {
        const char* caption;
        QComboBox** box;
        const char* boxName;
        QLabel** label;
        const char* labelName;
    } measures[] = {
        {"理論與市價差", &cmbAlarm1, "cmbAlarm1", &lbRMD, "lbRMD"},
        {"理論價溢價比", &cmbAlarm2, "cmbAlarm2", &lbRPP, "lbRPP"},
        {"市價溢價比", &cmbAlarm3, "cmbAlarm3", &lbMPP, "lbMPP"},
        {"隱涵波動率", &cmbAlarm4, "cmbAlarm4", &lbIMV, "lbIMV"},
    };
    int col = 0;
    for (const auto& m : measures) {
        auto* box = new QComboBox(alarms);
        box->setObjectName(QLatin1String(m.boxName));
        box->addItems({kAbove, kBelow});
        auto* label = new QLabel(alarms);
        label->setObjectName(QLatin1String(m.labelName));
        label->setMinimumWidth(50);
        grid->addWidget(new QLabel(QString::fromUtf8(m.caption), alarms), 0, col);
        grid->addWidget(box, 0, col + 1);
        grid->addWidget(label, 0, col + 2);
        *m.box = box;
        *m.label = label;
        col += 3;
    }
    // After four measures of three columns each, col is 12: the empty column behind the last label
    // takes the spare width and keeps the boxes together on the left.
    grid->setColumnStretch(col, 1);
    page->addWidget(alarms);

    vaSpread1 = new Spread(this);
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    // The warrant's id tells the rows apart: it stays in view while the measures scroll.
    vaSpread1->SetColsFrozen(1);
    // Each alert's threshold stands under its measure's title: the sixteen columns fit a screen 1024 wide.
    vaSpread1->SetTitlesOnTwoLines(true);
    page->addWidget(vaSpread1, 1);

    auto* panel = new QHBoxLayout;
    panel->setContentsMargins(10, 0, 10, 4);
    btnGrid1B = ui::namedButton(this, QStringLiteral("btnGrid1B"), QStringLiteral("大"));
    btnGrid1S = ui::namedButton(this, QStringLiteral("btnGrid1S"), QStringLiteral("小"));
    btnExit = ui::namedButton(this, QStringLiteral("btnExit"), QStringLiteral("離開"));
    panel->addWidget(btnGrid1B);
    panel->addWidget(btnGrid1S);
    panel->addStretch();
    panel->addWidget(btnExit);
    page->addLayout(panel);

    StatusBar1 = new StatusPanels({200, 50}, this);
    page->addWidget(StatusBar1);
}

// All directions go back to kAbove, the first entry, each time the window is activated.
void Tfm0203::FormActivate() {
    fm098->CanDoubleColumns = true;
    fm098->CanHalveColumns = false;
    for (QComboBox* box : {cmbAlarm1, cmbAlarm2, cmbAlarm3, cmbAlarm4})
        box->setCurrentIndex(0);
    LoadThresholds();
    SetupMonitorGrid(vaSpread1);
    EvaluateWatchList(vaSpread1);
}

// Takes the first row of WatchMark. Without a row the fields keep their values, 0 at the start,
// and the labels show those.
void Tfm0203::LoadThresholds() {
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql(QStringLiteral("SELECT * FROM WatchMark"));
    q.Open();
    if (!q.Eof()) {
        RmdThreshold = q.FieldAsFloat(QStringLiteral("rmd"));
        RppThreshold = q.FieldAsFloat(QStringLiteral("RPP"));
        MppThreshold = q.FieldAsFloat(QStringLiteral("MPP"));
        ImvThreshold = q.FieldAsFloat(QStringLiteral("IMV"));
    }
    q.connection().Reopen();
    // The difference is a percentage, so its limit carries the sign here as its cells do in the
    // grid; the other three are shown as bare numbers.
    lbRMD->setText(numtext::general(RmdThreshold) + QLatin1Char('%'));
    lbRPP->setText(numtext::general(RppThreshold));
    lbMPP->setText(numtext::general(MppThreshold));
    lbIMV->setText(numtext::general(ImvThreshold));
}

void Tfm0203::SetupMonitorGrid(Spread* grid) {
    // A fresh grid: no row, text or colour of an earlier evaluation is left.
    grid->SetMaxRows(0);
    grid->SetMaxCols(0);
    grid->SetMaxCols(16);
    // Width 0 hides the row header.
    grid->SetColWidth(0, 0);
    const double thresholds[] = {RmdThreshold, RppThreshold, MppThreshold, ImvThreshold};
    for (int col = 1; col <= 16; ++col) {
        QString title = QString::fromUtf8(kColumns[col - 1].title);
        // Column 13 takes thresholds[0] and column 16 takes thresholds[3].
        if (col >= 13)
            title += numtext::general(thresholds[col - 13]);
        grid->SetText(col, 0, title);
        grid->SetColWidth(col, kColumns[col - 1].width);
    }
}

// Needs a grid just emptied by SetupMonitorGrid, because colours are set for alerts and not taken
// back for other cells. The first warrant that fails ends the whole run: the rows above it remain,
// and those after it are not evaluated.
void Tfm0203::EvaluateWatchList(Spread* grid) {
    const QString today = numtext::dateText(QDate::currentDate());
    const QComboBox* boxes[] = {cmbAlarm1, cmbAlarm2, cmbAlarm3, cmbAlarm4};
    const double thresholds[] = {RmdThreshold, RppThreshold, MppThreshold, ImvThreshold};
    // What is being done when an error stops the evaluation, for the failure text.
    QString step = QStringLiteral("監看權證讀取失敗");
    try {
        Query& q = fmDb->ADOQuery1;
        q.Close();
        // '0' is the index of the yes choice in the window that edits OpWatch, not a false value.
        q.SetSql(QStringLiteral("SELECT * FROM OpWatch WHERE AddWatch = '0' ORDER BY OpId"));
        q.Open();
        for (int row = 1; !q.Eof(); q.Next(), ++row) {
            // Set before the row is read and priced, so an error in either names this warrant.
            step = QStringLiteral("權證代號 %1 評價失敗").arg(q.FieldAsString(QStringLiteral("OpId")).trimmed());
            const monitor::WatchedWarrant w = monitor::readWatchedWarrant(q);
            // Calendar days over 365: 73 days to the due date give 0.2 years.
            const double years = fm098->DaysBetween(today, w.dueDate) / 365.0;
            const monitor::Measures m = monitor::evaluate(*frm99, w, years);
            // The row is added after the evaluation has succeeded, so a warrant that throws leaves
            // no empty line behind.
            grid->SetMaxRows(row);
            const QString cells[] = {w.id.trimmed(),
                                     w.name.trimmed(),
                                     w.isCall ? QStringLiteral("Call") : QStringLiteral("Put"),
                                     w.dueDate,
                                     numtext::general(w.volatility),
                                     numtext::general(w.rate),
                                     numtext::general(w.dividend),
                                     numtext::general(w.ratio),
                                     numtext::general(w.strike),
                                     numtext::general(w.spot),
                                     numtext::general(w.premium),
                                     twoDecimals(m.theoPrice)};
            for (int col = 1; col <= 12; ++col)
                grid->SetText(col, row, cells[col - 1]);
            // Same order as boxes and thresholds above; index i belongs to grid column 13 + i.
            const double values[] = {m.difference, m.theoPremiumRatio, m.marketPremiumRatio, m.impliedVol};
            for (int i = 0; i < 4; ++i) {
                const int col = 13 + i;
                // The unrounded value is compared, and equality counts in both directions. With a
                // threshold of 5, a value of 5 alerts either way, while 4.998 does not alert for
                // 大於 even though its cell has just two decimals.
                const double value = values[i];
                // A measure that could not be worked out, or cannot be shown, stays empty and never alerts.
                const bool alert =
                    numtext::isShowable(value) &&
                    (boxes[i]->currentText() == kAbove ? value >= thresholds[i] : value <= thresholds[i]);
                if (alert) {
                    // Red on blue, the red light enough to read on the blue (contrast 5:1).
                    fm098->SetCellBackColor(grid, row, col, 0, 0, 255);
                    fm098->SetCellForeColor(grid, row, col, 255, 180, 180);
                }
                QString text = twoDecimals(value);
                // An empty text stays empty; a lone percent sign would look like a result.
                if (i == 0 && !text.isEmpty())
                    text += QLatin1Char('%');
                grid->SetText(col, row, text);
            }
        }
        q.connection().Reopen();
    } catch (const std::exception& error) {
        // Which warrant could not be evaluated and why; the rows before it stay.
        StatusBar1->SetPanelText(1, step + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
}

// Serves all four boxes, since the evaluation reads every direction anew. The grid is set up first
// to remove the old alert colours, and OpWatch is queried again, so changed rows show up as well.
void Tfm0203::cmbAlarm1Click() {
    SetupMonitorGrid(vaSpread1);
    EvaluateWatchList(vaSpread1);
}

void Tfm0203::cmbAlarm2Click() {
    cmbAlarm1Click();
}

void Tfm0203::cmbAlarm3Click() {
    cmbAlarm1Click();
}

void Tfm0203::cmbAlarm4Click() {
    cmbAlarm1Click();
}

void Tfm0203::btnGrid1BClick() {
    fm098->DoubleColumns(vaSpread1, 20);
}

void Tfm0203::btnGrid1SClick() {
    fm098->HalveColumns(vaSpread1, 20);
}

void Tfm0203::btnExitClick() {
    close();
}
