#pragma once

#include "marketdata/downloadwindow.h"

#include <QPointer>

class QLabel;

// Manual download: the closing-data files of a chosen month, listed from a station and downloaded into Doc3.
class Tfmstk305 : public DownloadWindow {
    Q_OBJECT
public:
    explicit Tfmstk305(QWidget* owner = nullptr);

    QLabel* txtTitle;
};
extern QPointer<Tfmstk305> fmstk305;
