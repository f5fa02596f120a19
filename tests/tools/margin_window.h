#pragma once

// A margin calculator opened as from the main menu, and the option picker as it sees the shared pick fields.

#include "tools/tool_window.h"

#include <QSlider>

template <class Form> class MarginWindowTest : public ToolWindowTest<Form> {
protected:
    void SetUp() override {
        ToolWindowTest<Form>::SetUp();
        this->gridName = QStringLiteral("vaSpread1");
    }

public:
    // A quote row with the given type, strike, close and settlement.
    static QStringList quote(const QString& type, const QString& strike, const QString& close,
                             const QString& settlement) {
        return {"TXO-臺指選擇權", "2004/02/10", type,   "200403", strike, "110", "125", "105", close,
                settlement,       "3500",       "9000", "▲5",     "4.35%"};
    }

    QSlider* slider(const QString& name) const { return this->template named<QSlider>(name); }
    // Row `row` of the margin grid, columns 1..20.
    QStringList gridRow(int row) const {
        QStringList texts;
        for (int col = 1; col <= 20; ++col)
            texts << this->cell(col, row);
        return texts;
    }
};
