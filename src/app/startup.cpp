#include "app/startup.h"

#include "app/application.h"
#include "app/fm01.h"
#include "app/fm201.h"
#include "db/frmDb.h"
#include "engine/fm99.h"
#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt008.h"
#include "reports/frpt009.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt015.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"
#include "session/fm98.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <vector>

namespace {

// A form that lives for the whole run, reached through its global instance.
struct PermanentForm {
    const char* name;
    void (*create)();
    void (*destroy)();
};

template <class Form, Form*& instance> PermanentForm form(const char* name) {
    return {name, [] { instance = new Form(); },
            [] {
                delete instance;
                instance = nullptr;
            }};
}

// In the order start-up creates them: the database module opens before the shared state that reads it, and the
// report forms come last.
const std::vector<PermanentForm>& permanentForms() {
    static const std::vector<PermanentForm> forms = {
        form<Tfrm01, frm01>("frm01"),    form<Tfrm99, frm99>("frm99"),
        form<Tfm0201, fm0201>("fm0201"), form<TfmDb, fmDb>("fmDb"),
        form<Tfm098, fm098>("fm098"),    form<Trpt013, rpt013>("rpt013"),
        form<Trpt009, rpt009>("rpt009"), form<Trpt019, rpt019>("rpt019"),
        form<Trpt012, rpt012>("rpt012"), form<TrptChart, rptChart>("rptChart"),
        form<Trpt008, rpt008>("rpt008"), form<Trpt004, rpt004>("rpt004"),
        form<Trpt005, rpt005>("rpt005"), form<Trpt015, rpt015>("rpt015"),
    };
    return forms;
}

} // namespace

QStringList PermanentFormNames() {
    QStringList names;
    for (const PermanentForm& f : permanentForms())
        names << QString::fromLatin1(f.name);
    return names;
}

bool CreatePermanentForms() {
    try {
        for (const PermanentForm& f : permanentForms())
            f.create();
        return true;
    } catch (const std::exception& error) {
        ShowException(error);
        DestroyPermanentForms();
        return false;
    }
}

void DestroyPermanentForms() {
    const auto& forms = permanentForms();
    for (auto f = forms.rbegin(); f != forms.rend(); ++f)
        f->destroy();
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
