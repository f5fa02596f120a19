#pragma once

#include "platform/ui/titledpage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class StatusPanels;

// The editor of the one settings row WatchMark: the four alert thresholds of the warrant monitor and the
// risk-free rate. The alert-criteria window shows the thresholds and the rate window shows the rate; both
// load and save all five columns, so each writes back the other's values as it loaded them.
//
// A window plugs in by handing its texts and what it shows in a Layout.
class WatchMarkEditor : public ui::TitledPage {
    Q_OBJECT
public:
    struct Layout {
        const char* name;    // object name of the window ("fm0204")
        QString caption;     // window caption
        QString title;       // title strip
        bool showThresholds; // the group of four thresholds, else the rate edit
        bool enterMovesOn;   // Enter moves to the next control
        QString savedNotice; // message dialog after a successful save; empty: none
    };

    QGroupBox* GroupBox1;
    QLineEdit* txtRMD;
    QLineEdit* txtRPP;
    QLineEdit* txtMPP;
    QLineEdit* txtIMV;
    QLabel* lbInt;
    QLineEdit* txtInt;
    QPushButton* btnAdd;
    QPushButton* btnUpdate;
    QPushButton* btnCancel;
    QPushButton* btnExit;
    StatusPanels* StatusBar1;

    // Runs as the window opens: shows the row as stored.
    void FormActivate() override;
    void btnUpdateClick();
    void btnCancelClick();
    void btnExitClick();

protected:
    WatchMarkEditor(QWidget* owner, const Layout& layout);

private:
    void LoadWatchMark();
    bool ValidateWatchMark();
    void SaveWatchMark();

    Layout layout_;
};
