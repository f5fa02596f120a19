#pragma once

#include "platform/ui/titledpage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class RadioGroup;
class StatusPanels;

// The option glossary's look-up window: a term typed or chosen in one language shows the other language's
// term and the explanation, from the built-in glossary (opdic) or the user's own (opdic1).
//
// The Chinese-to-English and English-to-Chinese windows are the same window over another key column; each
// plugs in by handing its texts and columns in a Layout.
class GlossaryLookup : public ui::TitledPage {
    Q_OBJECT
public:
    struct Layout {
        const char* name;         // object name ("frm302")
        QString caption;          // window caption
        QString title;            // title strip
        QString keyLabel;         // label of the key box
        QString keyColumn;        // column listed, sorted on and matched: "cname" or "ename"
        const char* resultName;   // object name of the result edit
        QString resultLabel;      // its label
        QString resultColumn;     // the column it shows
        QString memoLabel;        // label of the explanation
        bool lookUpOnDoubleClick; // a double-click in the key box looks up as well
    };

    RadioGroup* rdsDicType;
    QComboBox* cmbKey;
    QPlainTextEdit* Memo1;
    QPushButton* btnBrowse;
    QPushButton* btnExit;
    StatusPanels* StatusBar1;

    // The edit that shows the other language's term.
    QLineEdit* resultEdit() const { return result_; }

    void FormActivate() override;
    void cmbKeyClick();
    void btnBrowseClick();
    void rdsDicTypeClick();
    void btnExitClick();

protected:
    GlossaryLookup(QWidget* owner, const Layout& layout);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadGlossaryKeys(QComboBox* keys);
    void LookUpGlossEntry(QPlainTextEdit* memo, const QString& key);
    QString table() const;

    Layout layout_;
    QLineEdit* result_;
    bool leavingKeyBox_ = false;
};
