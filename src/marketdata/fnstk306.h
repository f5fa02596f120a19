#pragma once

#include "marketdata/downloadwindow.h"

#include <QPointer>

class QLabel;

// Automatic update: downloads the closing-data files of the days not stored yet and converts them.
class Tfmstk306 : public DownloadWindow {
    Q_OBJECT
public:
    explicit Tfmstk306(QWidget* owner = nullptr);

    QLabel* txtTitle;
};
extern QPointer<Tfmstk306> fmstk306;
