#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

class RadioGroup;

// The historical volatility of an underlying, from its stored daily prices over a period: the annualised
// spread of daily returns, or the relative distance between the period's highest high and lowest low.
// Opened by the pricing tools and the watched-warrant master data only when fm098.UnderlyingId is set; 確定
// leaves the result in fm098.HistVolatility ("0.000", a fraction), 離開 leaves it as it was.
class Tfm0401 : public QDialog {
    Q_OBJECT
public:
    explicit Tfm0401(QWidget* owner = nullptr);

    QLabel* txtTitle;
    RadioGroup* rdsTimeType;
    QDateEdit* dtDate1;
    QDateEdit* dtDate2;
    RadioGroup* rdsVarType;
    QComboBox* cmbStkId;
    QPlainTextEdit* Memo1;
    QPushButton* btnOk;
    QPushButton* Button3;

    void FormActivate();
    void FormKeyPress(QChar& key);
    void btnOkClick();
    void Button3Click();
    void rdsTimeTypeClick();
    void rdsVarTypeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillUnderlyingCombo(QComboBox* combo);
    QString LatestUnderlyingDate();
    void ApplyPeriod();
    void SelectUnderlyingItem();
    // Both return false, after telling the user why, when the period's prices give no volatility.
    bool VarianceVolatility(double& volatility);
    bool RangeVolatility(double& volatility);

    QString underlyingTable() const;
    QString periodLine() const;

    bool activated_ = false;
    // Stock ids that the underlying list read from OpId holds: only these name tables.
    QSet<QString> underlyingIds_;
};
