#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class Spread;
class StatusPanels;

// The user's own glossary (opdic1): add, change and delete terms, listed in a grid. What is stored here is
// what the look-up windows offer under "自行建立".
class Tfrm303 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm303(QWidget* owner = nullptr);

    QLabel* txtTitle;
    QLineEdit* txtEName;
    QLineEdit* txtCName;
    QPlainTextEdit* txtDescription;
    Spread* vaSpread1;
    QPushButton* btnAdd;
    QPushButton* btnUpdate;
    QPushButton* btnDelete;
    QPushButton* btnCancel;
    QPushButton* btnExit;
    StatusPanels* StatusBar1;

    void FormActivate();
    void btnAddClick();
    void btnUpdateClick();
    void btnDeleteClick();
    void btnCancelClick();
    void btnExitClick();
    void vaSpread1_Click();
    void vaSpread1DblClick(int col, int row);

    // The description's size as the glossary has always counted it: Big5 bytes, two for a Chinese character
    // and two for a line break.
    static int Big5Length(const QString& text);
    // Blanks and control characters (codes 0 to 32) removed from both ends.
    static QString TrimmedTerm(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ValidateGlossEntry(const QString& mode);
    bool InsertGlossEntry();
    bool UpdateGlossEntry();
    bool DeleteGlossEntry();
    bool ListGlossary();
    void setRowLoaded(bool loaded);
    QString E() const { return TrimmedTerm(txtEName->text()); }
    QString C() const { return TrimmedTerm(txtCName->text()); }
    QString D() const { return TrimmedTerm(txtDescription->toPlainText()); }

    bool shown_ = false;
};
