#pragma once

#include "glossary/glossarylookup.h"

// English to Chinese: an English term shows its Chinese term and explanation.
class Tfrm301 : public GlossaryLookup {
    Q_OBJECT
public:
    explicit Tfrm301(QWidget* owner = nullptr);

    QLineEdit* txtCName;
};
