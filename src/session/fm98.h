#pragma once

#include "platform/grid/spread.h"

#include <QString>
#include <QWidget>

class QKeyEvent;
class QLineEdit;

// The shared state of the running program: the one place through which windows hand values to one another.
// A caller writes its wishes for a dialog here, opens the dialog, and reads the dialog's results here after
// it has closed. Nothing of it is stored; every field starts empty at each start of the program.
class Tfm098 : public QWidget {
    Q_OBJECT
public:
    explicit Tfm098(QWidget* owner = nullptr);

    // Reads the risk-free rate of the settings row (WatchMark.Ints) into SessionRiskFreeRate as saved, in its
    // shortest form (0.025 stays 0.025, as the settings window shows it).
    // Without a row SessionRiskFreeRate keeps its value; a database error reaches the caller.
    void LoadRiskFreeRate();

    // Takes the saved connection settings (the Tavistrel row) into SessionLinkType, SessionProxyIp and
    // SessionProxyPort when this run has none yet, so that what the settings window shows is what the download
    // windows use. Without a row nothing changes; a database error reaches the caller.
    void LoadConnectionSettings();

    // The text of a message code ("901" "新增成功!"); an unknown code gives an empty text, a code that is not
    // an integer throws ConvertError.
    QString MessageText(const QString& code) const;

    // Grid colours.
    void HighlightActiveRow(Spread* grid);
    void SetCellBackColor(Spread* grid, int row, int col, int red, int green, int blue);
    void SetCellForeColor(Spread* grid, int row, int col, int red, int green, int blue);
    // Alternating rows of the black quote grids: "1" dark grey, anything else black.
    void MarkBoardRow(Spread* grid, int row, const QString& flag);

    // Day counts. Every year counts 365 days in DaysBetween; a text that is not a date throws ConvertError.
    int DaysInMonth(int year, int month) const;
    int DaysLeftInYear(const QString& date) const;
    int DaysBetween(const QString& firstDate, const QString& secondDate) const;

    // The explanation memo's enlarge and shrink buttons.
    void EnlargeControl(QWidget* control, QWidget* enlargeButton, double factor, QWidget* shrinkButton);
    void RestoreControl(QWidget* control, QWidget* enlargeButton, QWidget* shrinkButton);

    // The grid-size buttons. Widening and narrowing step one width shared by every grid of the program.
    void WidenColumns(Spread* grid, int columnCount, double baseWidth);
    void NarrowColumns(Spread* grid, int columnCount, double baseWidth);
    void DoubleColumns(Spread* grid, int columnCount);
    void HalveColumns(Spread* grid, int columnCount);

    // Called when a key is released in a numeric edit (mode "N"): a key that typed a character other than a
    // digit or the decimal point takes that character out again. Keys that type nothing change nothing.
    void NumericKeyFilter(const QKeyEvent& key, QLineEdit* edit, const QString& mode);
    // Makes an edit numeric: NumericKeyFilter (mode "N") on its key-up, and a paste goes in only when it is
    // digits and decimal points (blanks around them aside), as typing could give it; any other is refused whole.
    void FilterNumericEdit(QLineEdit* edit);
    // Called for every key press of a form: Enter moves the focus to the next control and is swallowed
    // (key set to 0); other keys pass unchanged.
    void EnterToNextControl(QWidget* form, QChar& key);

    // The underlying (StkId) of an option id, or an empty text; a database error reaches the caller.
    QString UnderlyingIdOf(const QString& optionId);
    // The month of a date text "2002/03/15" ("03"); empty when there is no second "/".
    QString MonthPartOf(const QString& date) const;

    // The transfer grid: after a pick exactly one row of 14 text cells; no rows means nothing was picked.
    Spread* vaSpread1;

    double SavedHeight = 0;
    double ColumnWidthState = 0;
    bool CanDoubleColumns = false;
    bool CanHalveColumns = false;
    QString PickOpId;
    QString PickStrike;
    QString PickOptType;
    QString PickDate;
    QString UnderlyingId;
    // 0 "=", 1 ">", 2 "<", 3 ">=", 4 "<=", 5 no strike filter
    int StrikeCondition = 0;
    QString UnderlyingPrice;
    QString HistVolatility;
    QString SessionRiskFreeRate;
    QString DividendText;
    QString SessionLinkType;
    QString SessionProxyIp;
    QString SessionProxyPort;
    QString SessionLoaded;
    // "2" close, anything else the settlement price
    QString PremiumBasis;
};

extern Tfm098* fm098;
