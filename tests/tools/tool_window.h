#pragma once

// A pricing tool opened as from the main menu, on a fresh database with scripted dialogs, and the picked
// quotes that the option picker hands over.

#include "db/frmDb.h"
#include "platform/error.h"
#include "reports/pdf_text.h"
#include "reports/reportform.h"
#include "session/fm98.h"
#include "strategies/analyser_window.h"
#include "tools/pricingtool.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <algorithm>

// Whether a widget that shows results paints its texts in the normal text colour, not in the pale grey of a
// disabled field: its darkest pixel is about as dark as the text of an input beside it.
inline bool readsInTheNormalTextColour(QWidget* shown, QWidget* input) {
    const QImage image = shown->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest <= qGray(input->palette().color(QPalette::Active, QPalette::Text).rgb()) + 40;
}

// What the option picker leaves behind a pick: the quote row in the transfer grid, the underlying's id and
// close, the dividend of the year before and the premium basis.
inline void handOverPick(const QStringList& row, const QString& underlyingPrice, const QString& dividend,
                         const QString& basis) {
    fm098->vaSpread1->SetMaxCols(14);
    fm098->vaSpread1->SetMaxRows(1);
    for (int col = 1; col <= 14; ++col)
        fm098->vaSpread1->SetText(col, 1, row[col - 1]);
    fm098->UnderlyingId = "2330";
    fm098->UnderlyingPrice = underlyingPrice;
    fm098->DividendText = dividend;
    fm098->PremiumBasis = basis;
}

template <class Form> class ToolWindowTest : public AnalyserWindowTest<Form> {
protected:
    void SetUp() override {
        fm098->SessionRiskFreeRate = QStringLiteral("0.02");
        AnalyserWindowTest<Form>::SetUp();
    }
    void TearDown() override {
        AnalyserWindowTest<Form>::TearDown();
        pricing::SetToday(QDate());
    }

public:
    // A quote row of the picker: TXO call 6800 of March 2004, close 120, settlement 118.
    static QStringList quoteRow(const QString& month = QStringLiteral("200403"), const QString& type = "C") {
        return {"TXO-臺指選擇權", "2004/02/10", type, month,  "6800", "110", "125", "105", "120", "118",
                "3500",           "9000",       "▲5", "4.35%"};
    }
    // The picker, when it opens next, checks nothing and hands over the row (an empty row: no pick).
    void queuePick(const QStringList& row, const QString& underlyingPrice = QStringLiteral("6750.25"),
                   const QString& basis = QStringLiteral("1")) {
        const QString dividend = pickDividend;
        this->dialogs.queueModal([=, this](QDialog& picker) {
            EXPECT_EQ(picker.objectName(), "fm0205");
            pickerOptionType = fm098->PickOptType;
            pickerStrikeCondition = fm098->StrikeCondition;
            pickerOpId = fm098->PickOpId;
            pickerStrike = fm098->PickStrike;
            pickerDate = fm098->PickDate;
            if (row.isEmpty())
                return int(QDialog::Rejected);
            handOverPick(row, underlyingPrice, dividend, basis);
            return int(QDialog::Accepted);
        });
    }
    // Another window takes the desktop's focus, then the window becomes active again, as a desktop does it.
    void activateAgain() const {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        this->window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this->window.get()));
    }
    // Writes the report form as a PDF into the working folder and returns its text.
    static QString reportText(ReportForm& form, const QString& name) {
        const QString path = QDir::current().filePath(name + ".pdf");
        form.QuickRep1->WritePdf(path);
        return pdf::text(path);
    }

    QString pickDividend = QStringLiteral("1.50"); // DividendText of the next pick
    QString pickerOptionType;
    int pickerStrikeCondition = -1;
    QString pickerOpId, pickerStrike, pickerDate; // the presets the picker found
};
