#include "marketdata/fnstk308.h"

#include "db/frmDb.h"
#include "platform/grid/spread.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

QPointer<Tfmstk308> fmstk308;

namespace {

const char* kDataFolder = "Doc3";

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

Tfmstk308::Tfmstk308(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk308"));
    setWindowTitle(QStringLiteral("收盤資料手動更新"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    txtTitle = named(new QLabel(QStringLiteral("收盤資料手動更新"), this), "txtTitle");
    txtTitle->setAlignment(Qt::AlignCenter);
    txtTitle->setStyleSheet(
        QStringLiteral("background-color: rgb(0,0,128); color: white; font-size: 18px; padding: 4px;"));

    dtDate1 = ui::makeDatePicker("dtDate1", QDate(2002, 12, 2), this);
    dtDate2 = ui::makeDatePicker("dtDate2", QDate(2002, 12, 2), this);
    Button1 = named(new QPushButton(QStringLiteral("載入檔案"), this), "Button1");

    vaSpread1 = named(new Spread(this), "vaSpread1");
    vaSpread1->SetMaxCols(2);
    vaSpread1->SetMaxRows(0);
    vaSpread1->SetText(2, 0, QStringLiteral("日期"));
    vaSpread1->setColumnWidth(0, 20);
    vaSpread1->setColumnWidth(1, 40);
    vaSpread1->setColumnWidth(2, 110);
    vaSpread1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Button4 = named(new QPushButton(QStringLiteral("全選"), this), "Button4");
    Button6 = named(new QPushButton(QStringLiteral("取消"), this), "Button6");
    Button2 = named(new QPushButton(QStringLiteral("轉檔"), this), "Button2");
    for (QPushButton* b : {Button1, Button4, Button6, Button2})
        b->setAutoDefault(false);

    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->hide();
    Memo2 = named(new QPlainTextEdit(this), "Memo2");
    Memo2->setReadOnly(true);
    Memo2->setStyleSheet(QStringLiteral("background-color: black; color: red;"));
    Memo2->setMaximumBlockCount(closingdata::kShownLines);
    Memo4 = named(new QPlainTextEdit(this), "Memo4");
    Memo4->setReadOnly(true);
    Memo4->setMaximumBlockCount(closingdata::kShownLines);
    PBar1 = named(new QProgressBar(this), "PBar1");
    // A range of 0..0 would show Qt's busy animation on an idle window.
    PBar1->setRange(0, 1);
    PBar1->setValue(0);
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
    connect(Button4, &QPushButton::clicked, this, &Tfmstk308::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &Tfmstk308::Button6Click);

    // The manual window starts every file with an empty log.
    converter_ =
        std::make_unique<ClosingDataConverter>(fmDb->ADOConnection3, static_cast<ConversionView&>(*this), true);
}

Tfmstk308::~Tfmstk308() = default;

QString Tfmstk308::TickValue(int row) const {
    return vaSpread1->IsCheckBox(1, row) ? vaSpread1->Value(1, row) : QStringLiteral("0");
}

void Tfmstk308::SetTickValue(int row, const QString& value) {
    if (row < 1 || row > vaSpread1->MaxRows())
        return;
    if (!vaSpread1->IsCheckBox(1, row)) {
        vaSpread1->SetBlockMode(false);
        vaSpread1->SetCol(1);
        vaSpread1->SetRow(row);
        vaSpread1->SetCellTypeCheckBox();
    }
    vaSpread1->SetValue(1, row, value);
}

void Tfmstk308::ListDataFiles() {
    const QString from = dtDate1->date().toString(QStringLiteral("yyyyMMdd"));
    const QString to = dtDate2->date().toString(QStringLiteral("yyyyMMdd"));
    QStringList names = QDir(QString::fromLatin1(kDataFolder)).entryList(QDir::Files);
    std::sort(names.begin(), names.end());
    vaSpread1->SetMaxRows(0);
    for (const QString& name : names) {
        // A file's date is its name less the extension's four characters, compared as text.
        const QString date = name.left(std::max<qsizetype>(name.size() - 4, 0));
        if (from <= date && date <= to) {
            const int row = vaSpread1->MaxRows() + 1;
            vaSpread1->SetMaxRows(row);
            SetTickValue(row, QStringLiteral("0"));
            vaSpread1->SetText(2, row, date);
        }
    }
}

void Tfmstk308::Button1Click() {
    ListDataFiles();
}

void Tfmstk308::Button4Click() {
    for (int row = 1; row <= vaSpread1->MaxRows(); ++row)
        SetTickValue(row, QStringLiteral("1"));
}

void Tfmstk308::Button6Click() {
    for (int row = 1; row <= vaSpread1->MaxRows(); ++row)
        SetTickValue(row, QStringLiteral("0"));
}

void Tfmstk308::Button2Click() {
    StatusBar1->showMessage(QStringLiteral("轉檔作業中...會花費較長時間...請勿關閉...不正常關閉會造成資料庫錯誤!"));
    converting_ = true;
    sincePaint_.start();
    struct RunEnds {
        Tfmstk308* window;
        ~RunEnds() {
            window->flushEcho();
            window->converting_ = false;
        }
    } runEnds{this};
    for (int row = 1; row <= vaSpread1->MaxRows(); ++row) {
        if (TickValue(row).trimmed() != QLatin1String("1"))
            continue;
        const QString date = vaSpread1->Text(2, row).trimmed();
        Memo1->clear();
        const auto lines =
            closingdata::LoadLines(QString::fromLatin1(kDataFolder) + QLatin1Char('/') + date + QStringLiteral(".txt"));
        QStringList text;
        text.reserve((qsizetype)lines.size());
        for (const std::string& line : lines)
            text << closingdata::ShownText(line);
        Memo1->setPlainText(text.join(QLatin1Char('\n')));
        converter_->ConvertFileLines(lines);
    }
    flushEcho();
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

void Tfmstk308::ClearEcho() {
    pendingEcho_.clear();
    Memo2->clear();
}

void Tfmstk308::ClearLog() {
    Memo4->clear();
}

void Tfmstk308::Echo(std::string_view utf8Line) {
    pendingEcho_ << closingdata::ShownText(utf8Line);
    if (pendingEcho_.size() > closingdata::kShownLines)
        pendingEcho_.removeFirst();
}

void Tfmstk308::Log(const QString& line) {
    Memo4->appendPlainText(closingdata::ShownText(line));
}

void Tfmstk308::SetProgressMaximum(int maximum) {
    PBar1->setMinimum(0);
    PBar1->setMaximum(std::max(maximum, 1));
}

void Tfmstk308::SetProgress(int position) {
    PBar1->setValue(position);
    // Keep the window painted while a file converts; the user's clicks and keys wait until the run ends.
    if (sincePaint_.isValid() && sincePaint_.elapsed() >= 50) {
        flushEcho();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePaint_.restart();
    }
}

void Tfmstk308::flushEcho() {
    if (pendingEcho_.isEmpty())
        return;
    Memo2->appendPlainText(pendingEcho_.join(QLatin1Char('\n')));
    pendingEcho_.clear();
}
