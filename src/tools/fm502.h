#pragma once

#include "tools/margincalculator.h"

#include <array>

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
    // Picks a quote for leg 1..4.
    void btnOpClick(int leg);

private:
    void SetupVariant();
    void EnableLegRows(const QString& flag1, const QString& flag2, const QString& flag3, const QString& flag4);
    void SetPickerCondition(const QString& leg);
    void EnableNextPicker(const QString& leg);
    void ColourLeg(int leg, const QString& colour);

    std::array<LegRow, 4> legs_;
};
