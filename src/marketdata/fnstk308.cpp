#include "marketdata/fnstk308.h"

#include "marketdata/dataservice.h"
#include "platform/grid/spread.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

QPointer<Tfmstk308> fmstk308;

using marketdata::named;

Tfmstk308::Tfmstk308(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk308"));
    setWindowTitle(QStringLiteral("收盤資料手動更新"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    txtTitle = ui::makeTitleStrip(QStringLiteral("收盤資料手動更新"), this);

    dtDate1 = ui::makeDatePicker("dtDate1", QDate(2002, 12, 2), this);
    dtDate2 = ui::makeDatePicker("dtDate2", QDate(2002, 12, 2), this);
    Button1 = named(new QPushButton(QStringLiteral("載入檔案"), this), "Button1");
    vaSpread1 = BuildTickedFiles(this, "vaSpread1", QStringLiteral("日期"), 110);
    Button2 = named(new QPushButton(QStringLiteral("轉檔"), this), "Button2");
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    // The manual window starts every file with an empty log.
    BuildConversion(this, true);
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("起 "), this));
    range->addWidget(dtDate1);
    range->addWidget(new QLabel(QStringLiteral("迄  "), this));
    range->addWidget(dtDate2);
    range->addWidget(Button1);
    range->addStretch();

    auto* tickButtons = new QHBoxLayout;
    tickButtons->addWidget(Button4);
    tickButtons->addWidget(Button6);
    auto* files = new QVBoxLayout;
    files->addWidget(vaSpread1, 1);
    files->addLayout(tickButtons);
    files->addWidget(Button2);

    auto* output = new QVBoxLayout;
    output->addWidget(Memo2, 3);
    output->addWidget(Memo4, 2);
    output->addWidget(PBar1);

    auto* body = new QHBoxLayout;
    body->addLayout(files, 1);
    body->addLayout(output, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(range);
    layout->addLayout(body, 1);
    layout->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, &Tfmstk308::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfmstk308::Button2Click);
}

Tfmstk308::~Tfmstk308() = default;

void Tfmstk308::ListDataFiles() {
    const QString from = dtDate1->date().toString(QStringLiteral("yyyyMMdd"));
    const QString to = dtDate2->date().toString(QStringLiteral("yyyyMMdd"));
    QStringList names = QDir(dataservice::DataFolder()).entryList(QDir::Files);
    std::sort(names.begin(), names.end());
    ClearFiles();
    for (const QString& name : names) {
        // A file's date is its name less the extension's four characters, compared as text.
        const QString date = name.left(std::max<qsizetype>(name.size() - 4, 0));
        if (from <= date && date <= to)
            AppendFile(date);
    }
}

void Tfmstk308::Button1Click() {
    ListDataFiles();
    // No day lies in a reversed range: say so rather than show an empty list as if Doc3 held no file.
    if (dtDate1->date() > dtDate2->date())
        ui::showMessage(QStringLiteral("「起」的日期不得晚於「迄」的日期!"));
}

void Tfmstk308::Button2Click() {
    if (TickedCount() == 0) {
        // Nothing was converted: "轉檔完成!" would tell a user who forgot to tick that the days are stored.
        const QString nothing = QStringLiteral("沒有勾選任何要轉檔的檔案!");
        ui::showMessage(nothing);
        StatusBar1->showMessage(nothing);
        return;
    }
    StatusBar1->showMessage(QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!"));
    converting_ = true;
    struct RunEnds {
        Tfmstk308* window;
        ~RunEnds() { window->converting_ = false; }
    } runEnds{this};
    BeginConversionRun();
    // Days are stored in date order and the automatic update goes on after the latest stored one: a day that
    // failed with a later day stored behind it would never be fetched again. The run stops at the failed file.
    int notConverted = 0;
    try {
        for (int row = 1; row <= FileCount(); ++row) {
            if (!Ticked(row))
                continue;
            if (!FailedFiles().isEmpty())
                ++notConverted;
            else
                ConvertDataFile(FileText(row).trimmed() + QStringLiteral(".txt"));
        }
    } catch (...) {
        // The log says where and why; the error itself goes on to the exception display.
        StatusBar1->showMessage(StoppedText());
        throw;
    }
    // A failed file is a day that is not in the database: the run says which and why, and never that it is done.
    if (!FailedFiles().isEmpty()) {
        LogFailedFiles();
        const QString left =
            notConverted > 0 ? QStringLiteral(",之後勾選的 %1 個檔案沒有轉檔").arg(notConverted) : QString();
        const QString failed =
            QStringLiteral("轉檔失敗!") + FailureSummary() + QStringLiteral(",沒有存入資料庫") + left;
        // Converting the same file again gives the same failure: the user goes on without it or mends it.
        ui::showMessage(failed +
                        QStringLiteral("。請看轉檔記錄;不勾選它就能轉換之後的日期,或在 Doc3 中移除或換掉它。"));
        StatusBar1->showMessage(failed + QStringLiteral(",請看轉檔記錄。"));
        return;
    }
    ui::showMessage(QStringLiteral("轉檔完成!"));
    StatusBar1->showMessage(QStringLiteral("轉檔完成!"));
}

void Tfmstk308::closeEvent(QCloseEvent* event) {
    // A run is not broken off half way: the window closes once the last ticked file is stored.
    if (converting_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
