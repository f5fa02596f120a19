#include "app/startup.h"

#include "app/application.h"
#include "app/fm01.h"
#include "app/fm201.h"
#include "app/fm98.h"
#include "db/frmDb.h"
#include "engine/fm99.h"
#include "reports/reports.h"

#include <QApplication>
#include <QScreen>

bool CreatePermanentForms() {
    try {
        frm01 = new Tfrm01();
        frm99 = new Tfrm99();
        fm0201 = new Tfm0201();
        fmDb = new TfmDb();
        fm098 = new Tfm098();
        CreateReportForms();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
        DestroyPermanentForms();
        return false;
    }
}

void DestroyPermanentForms() {
    DestroyReportForms();
    delete fm098;
    fm098 = nullptr;
    delete fmDb;
    fmDb = nullptr;
    delete fm0201;
    fm0201 = nullptr;
    delete frm99;
    frm99 = nullptr;
    delete frm01;
    frm01 = nullptr;
}

int RunProgram() {
    if (!CreatePermanentForms())
        return 0;
    // Maximised; where no window manager maximises it, it covers the screen all the same.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frm01->setGeometry(screen->availableGeometry());
    frm01->showMaximized();
    QApplication::exec();
    DestroyPermanentForms();
    return 0;
}
