#pragma once

#include "tools/margincalculator.h"

// The spread margin calculator: the exchange margin of a bear call spread or a bull put spread, the
// difference of the two strikes times the multiplier and the number of contracts.
class Tfrm502 : public MarginCalculator {
    Q_OBJECT
public:
    explicit Tfrm502(QWidget* owner = nullptr);

    RadioGroup* rds1;
    QCheckBox* chk1;
    QCheckBox* chk2;
    QCheckBox* chk3;
    QCheckBox* chk4;
    QPushButton* btnOp1;
    QPushButton* btnOp2;
    QPushButton* btnOp3;
    QPushButton* btnOp4;
    QLineEdit* txtDV;

    void FormActivate() override;
    void btnOkClick() override;
    void rds1Click();

protected:
    void SetPickerCondition(int leg) override;
    void AfterPick(int leg, bool completed) override;

private:
    void SetupVariant();
    void EnableLegRows(const QString& flag1, const QString& flag2, const QString& flag3, const QString& flag4);
    void EnableNextPicker(int leg);
    void ColourLeg(int leg, const QString& colour);
};
