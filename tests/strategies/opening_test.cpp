/*
 * Opens the analyser windows without any input and checks what the user would first see. The first
 * test runs a table of windows through the checks they share, then calls the case's own function
 * for the defaults of its variant or trade type. Opened looks widgets up by object name, so
 * renaming one in a design fails here. The second test opens a partly different set of windows and
 * compares label captions by name.
 */
#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"
#include "platform/ui/radiogroup.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "strategies/composite/fm03.h"
#include "strategies/composite/fm10.h"
#include "suggest/fm04.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window as the main menu opens it, looked at before any input.
struct Opened {
    QDialog& window;
    // The search covers nested children and matches on type as well as name. A miss is recorded
    // with the name and comes back as null, because a fatal assertion cannot be used in a function
    // that returns a value.
    template <class T = QWidget> T* named(const char* name) const {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Joins stem and number, so "chk" and 3 find chk3. The temporary Latin-1 bytes live until the
    // whole expression ends, which keeps the pointer valid during the lookup.
    template <class T = QWidget> T* row(const char* stem, int n) const {
        return named<T>(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(n).toLatin1().constData());
    }
    // Base is the background of an edit, not its text colour.
    QColor colour(const char* stem, int n) const { return row<QLineEdit>(stem, n)->palette().color(QPalette::Base); }
};

const QColor kWhite(255, 255, 255), kYellow(255, 255, 0), kGrey(212, 208, 200);

// The flags differ in strength: quoteLine is checked both ways, so false means txtOpMsg must be
// absent, whereas a false sliderBox or memoButtons only skips its check.
struct OpeningCase {
    const char* objectName;
    // A function and not a window, because the table is built before main runs and a Qt widget
    // needs the application object first.
    std::function<QDialog*()> open;
    const char* caption;
    const char* title;
    const char* grid;
    int gridRows;
    int intervalMaximum;
    const char* reportButton;
    bool quoteLine;
    bool sliderBox;                         // GroupBox2, disabled until a calculation
    bool memoButtons;                       // btnEnlarge / btnShrink, the latter disabled
    std::function<void(const Opened&)> own; // what the window's variant or trade type sets up
};

const OpeningCase kCases[] = {
    {"frm02", [] { return new Tfrm02; }, "單一交易形式", "單一交易形式", "vaSpread1", 2, 1000, "btnRPT", true, false,
     false,
     [](const Opened& w) {
         // These defaults have to be in place without a choice by the user, as nothing is clicked
         // before the check.
         EXPECT_EQ(w.named<QComboBox>("cmbOptType")->currentText(), "買一買權");
         EXPECT_EQ(w.named<QLabel>("lbOp1")->text(), "獲利");
         EXPECT_EQ(w.named<QAbstractButton>("cmbGetOpt")->text(), "權證選取");
     }},
    {"frm05", [] { return new Tfrm05; }, "跨型(Straddle)/鞍型(Strangle)交易", "跨型(Straddle)/鞍型(Strangle)交易",
     "Grid1", 5, 1000, "btnRPT", true, true, true,
     [](const Opened& w) {
         // A long straddle: the bought call and put rows.
         EXPECT_EQ(w.named<RadioGroup>("rds1")->ItemIndex(), 0);
         EXPECT_EQ(w.named<RadioGroup>("rds2")->ItemIndex(), 0);
         for (int n = 1; n <= 4; ++n) {
             SCOPED_TRACE(n);
             // Rows 1 and 3 are the bought call and put. The check boxes only show which rows are
             // in use, so all four stay disabled, while the button and txtPrm follow the row.
             const bool used = n == 1 || n == 3;
             EXPECT_EQ(w.row<QCheckBox>("chk", n)->isChecked(), used);
             EXPECT_FALSE(w.row<QCheckBox>("chk", n)->isEnabled());
             EXPECT_EQ(w.row<QPushButton>("btnOp", n)->isEnabled(), used);
             EXPECT_EQ(w.row<QLineEdit>("txtPrm", n)->isEnabled(), used);
             EXPECT_EQ(w.colour("txtPrm", n), used ? kWhite : kGrey);
         }
     }},
    {"frm06", [] { return new Tfrm06; }, "價差交易(Spread)", "價差交易(Spread)", "Grid1", 5, 1000, "btnRPT", true, true,
     true,
     [](const Opened& w) {
         // A bull call spread: the call rows, the sold call's higher strike marked, the first picker alone.
         EXPECT_EQ(w.named<RadioGroup>("rds1")->ItemIndex(), 0);
         EXPECT_EQ(w.named<RadioGroup>("rds2")->ItemIndex(), 0);
         for (int n = 1; n <= 4; ++n) {
             SCOPED_TRACE(n);
             EXPECT_FALSE(w.row<QCheckBox>("chk", n)->isEnabled());
             EXPECT_EQ(w.row<QCheckBox>("chk", n)->isChecked(), n <= 2);
             // Row 2 is in use and its txtStrike can be typed in, yet its picker stays disabled
             // until later: only the first one is open at the start.
             EXPECT_EQ(w.row<QPushButton>("btnOp", n)->isEnabled(), n == 1);
             EXPECT_EQ(w.row<QLineEdit>("txtStrike", n)->isEnabled(), n <= 2);
             EXPECT_TRUE(w.row<QLineEdit>("txtNum", n)->text().isEmpty());
         }
         EXPECT_EQ(w.colour("txtStrike", 1), kWhite);
         // Yellow marks row 2 apart from the white of row 1, and the unused row 3 is grey.
         EXPECT_EQ(w.colour("txtNum", 2), kYellow);
         EXPECT_EQ(w.colour("txtPrm", 2), kYellow);
         EXPECT_EQ(w.colour("txtStrike", 3), kGrey);
         EXPECT_EQ(w.named<LineChart>("Chart1")->Title(), "買入買權(Long Call)");
         EXPECT_EQ(w.named<LineChart>("Chart2")->Title(), "賣出買權(Write Call)");
         EXPECT_EQ(w.named<LineChart>("Chart3")->Title(), "看多買權價差易交易");
     }},
    {"frm07", [] { return new Tfrm07; }, "Protective Call / Put", "保護性買權/賣權( Protective Call / Put )", "Grid1",
     4, 2000, "btnPrint", false, true, false,
     [](const Opened& w) {
         // A protective put with the quantity computed by the system.
         EXPECT_EQ(w.named<RadioGroup>("rds1")->ItemIndex(), 0);
         EXPECT_EQ(w.named<RadioGroup>("rds2")->ItemIndex(), 0);
         EXPECT_EQ(w.named<QComboBox>("cmbOpType")->currentText(), "買賣權");
         // The edit shows a text in place of a number and is disabled, so code reading it as a
         // quantity has to allow for that.
         EXPECT_EQ(w.named<QLineEdit>("txtNum1")->text(), "系統計算");
         EXPECT_FALSE(w.named<QLineEdit>("txtNum1")->isEnabled());
     }},
};

TEST(AnalyserOpening, EachAnalyserOpensWithItsFurnitureAndDefaultChoice) {
    // Both objects are declared before the loop so that they outlive every window, each of which
    // is destroyed at the end of its own pass.
    PermanentForms forms;
    ScriptedDialogs dialogs;
    for (const OpeningCase& c : kCases) {
        SCOPED_TRACE(c.objectName);
        std::unique_ptr<QDialog> window(c.open());
        // Shown before the checks, so that whatever a window sets up in its show event counts as
        // well.
        window->show();
        const Opened w{*window};
        EXPECT_EQ(window->objectName(), c.objectName);
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(w.named<QLabel>("txtTitle")->text(), c.title);
        EXPECT_EQ(w.named<Spread>(c.grid)->MaxRows(), c.gridRows);
        EXPECT_EQ(w.named<Spread>(c.grid)->MaxCols(), 20);
        EXPECT_FALSE(w.named<QSlider>("TrackBar1")->isEnabled());
        EXPECT_EQ(w.named<QSlider>("TrackBar2")->maximum(), c.intervalMaximum);
        EXPECT_EQ(w.named<QLineEdit>("txtRgs")->text(), "1");
        EXPECT_EQ(w.named<QAbstractButton>(c.reportButton)->text(), "報表列印");
        // Uses findChild directly because a missing widget is a valid result here, while named
        // would record a failure.
        EXPECT_EQ(window->findChild<QLineEdit*>("txtOpMsg") != nullptr, c.quoteLine);
        if (c.sliderBox) {
            EXPECT_FALSE(w.named<QGroupBox>("GroupBox2")->isEnabled());
        }
        if (c.memoButtons) {
            EXPECT_FALSE(w.named<QPushButton>("btnShrink")->isEnabled());
        }
        // Runs before the message check, so a message raised on opening or during the window's own
        // checks fails the case.
        c.own(w);
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

// The labels the designs name, found by their names with their captions.
TEST(AnalyserOpening, TheDesignsLabelsCarryTheirNames) {
    // The windows in this test are never shown, so the captions must be set by construction alone.
    PermanentForms forms;
    ScriptedDialogs dialogs;
    struct Case {
        const char* window;
        std::function<QDialog*()> open;
        std::vector<std::pair<const char*, const char*>> labels;
    };
    // Trailing blanks belong to the captions and are compared too; trimming one here or in the
    // design breaks the match. Several labels share a caption, such as Label6 and Label7 of frm03,
    // so only the name tells them apart.
    const Case cases[] = {
        {"frm02",
         [] { return new Tfrm02; },
         {{"Label4", "交易形式"}, {"Label7", "數量(單位)"}, {"Label8", "間格單位"}}},
        {"frm07", [] { return new Tfrm07; }, {{"Label11", "現貨每口合約之單位數         "}, {"Label12", "間格單位"}}},
        {"frm03",
         [] { return new Tfrm03; },
         {{"Label1", "數量"},
          {"Label2", "執行價格 "},
          {"Label3", "權利金"},
          {"Label4", "標的物價格"},
          {"Label5", "總獲利"},
          {"Label6", "數量"},
          {"Label7", "數量"},
          {"Label8", "間格單位"}}},
        {"frm10",
         [] { return new Tfrm10; },
         {{"Label1", "數量"},
          {"Label2", "執行價格 "},
          {"Label3", "權利金"},
          {"Label4", "數量 "},
          {"Label5", "價格 "},
          {"Label6", "標的物價格"},
          {"Label7", "總獲利"},
          {"Label8", "數量"},
          {"Label9", "數量"},
          {"Label12", "間格單位"}}},
        {"frm04",
         [] { return new Tfrm04; },
         {{"Label4", "標的物價格"},
          {"Label5", "總獲利"},
          {"Label6", "數量"},
          {"Label7", "數量"},
          {"Label8", "間格單位"}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> window(c.open());
        for (const auto& [name, caption] : c.labels) {
            SCOPED_TRACE(std::string(c.window) + " " + name);
            // Collects all matches, since findChild would stop at the first and hide a second
            // label with the same name.
            const QList<QLabel*> found = window->findChildren<QLabel*>(QString::fromLatin1(name));
            EXPECT_EQ(found.size(), 1);
            // The size check does not end the test, so an empty list must be kept from front().
            if (!found.isEmpty()) {
                EXPECT_EQ(found.front()->text(), QString::fromUtf8(caption));
            }
        }
    }
}

} // namespace
