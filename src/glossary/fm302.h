#pragma once

#include "glossary/glossarylookup.h"

// Chinese to English: a Chinese term shows its English term and explanation.
class Tfrm302 : public GlossaryLookup {
    Q_OBJECT
public:
    explicit Tfrm302(QWidget* owner = nullptr);

    QLineEdit* txtEName;
};
