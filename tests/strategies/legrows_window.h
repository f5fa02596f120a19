#pragma once

// A two-leg analyser window (vertical spreads, straddles and strangles) opened as from the main menu, with
// scripted dialogs and a scripted option picker, worked as a user works it.

#include "db/frmDb.h"
#include "platform/chart/linechart.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"
#include "platform/ui/radiogroup.h"
#include "quotes/transferrow.h"
#include "session/fm98.h"
#include "strategies/analyser_window.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The staged report rows of tmpRPT in order, each as its fields RPT1..RPT20 and RPTContent joined by '|'.
inline QStringList stagedRows() {
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql("SELECT * FROM tmpRPT ORDER BY rowid");
    q.Open();
    QStringList rows;
    while (!q.Eof()) {
        QStringList fields;
        for (int f = 1; f <= 20; ++f)
            fields << q.FieldAsString(QStringLiteral("RPT%1").arg(f));
        fields << q.FieldAsString("RPTContent");
        rows << fields.join('|');
        q.Next();
    }
    return rows;
}

// One quote row as the picker hands it over.
struct PickedQuote {
    QString option = "TXO-台指選擇權";
    QString date = "2002/12/16";
    QString type = "C";
    QString month = "200212";
    QString strike;
    QString open = "6.5", high = "7", low = "5", close = "5.5", settlement = "5";
    QString volume = "120", openInterest = "300", change = "▲0.5", changePercent = "10.00%";
    QString underlyingPrice = "4500.00";
    QString premiumBasis = "1";
};

// What the analyser had written into fm098 when its picker opened.
struct PickerFilters {
    int strikeCondition = -1;
    QString optType, opId, strike, date;
};

template <class Form> class LegRowsWindow : public AnalyserWindowTest<Form> {
public:
    using Base = AnalyserWindowTest<Form>;
    using Base::edit;
    using Base::named;
    using Base::type;

    // Quantity, strike and premium of leg row n.
    void typeRow(int row, const QString& quantity, const QString& strike, const QString& premium) const {
        type(QStringLiteral("txtNum%1").arg(row), quantity);
        type(QStringLiteral("txtStrike%1").arg(row), strike);
        type(QStringLiteral("txtPrm%1").arg(row), premium);
    }
    QColor colourOf(const QString& name) const { return edit(name)->palette().color(QPalette::Base); }
    QWidget* focused() const { return this->window->focusWidget(); }

    // The next picker opened notes the filters it was given and hands over the quote (or closes without a
    // pick when quote is null).
    void queuePick(const PickedQuote* quote, PickerFilters* seen = nullptr) {
        const std::optional<PickedQuote> copy = quote ? std::optional<PickedQuote>(*quote) : std::nullopt;
        this->dialogs.queueModal([copy, seen](QDialog&) {
            if (seen)
                *seen = PickerFilters{fm098->StrikeCondition, fm098->PickOptType, fm098->PickOpId, fm098->PickStrike,
                                      fm098->PickDate};
            if (!copy)
                return int(QDialog::Rejected);
            const PickedQuote& q = *copy;
            TransferRow row;
            const QString cells[] = {q.option, q.date,         q.type,   q.month,        q.strike,
                                     q.open,   q.high,         q.low,    q.close,        q.settlement,
                                     q.volume, q.openInterest, q.change, q.changePercent};
            std::copy(std::begin(cells), std::end(cells), row.c.begin() + TransferRow::OptionEntry);
            row.Write();
            fm098->UnderlyingPrice = q.underlyingPrice;
            fm098->PremiumBasis = q.premiumBasis;
            return int(QDialog::Accepted);
        });
    }
};
