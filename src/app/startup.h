#pragma once

#include <QStringList>

// Creates the permanent forms in their fixed order: frm01, frm99, fm0201, fmDb, fm098 and the report forms.
// When one cannot be created (the database file missing, locked or damaged) the error is shown by the
// exception display, whatever was created is destroyed again, and the result is false.
bool CreatePermanentForms();
// Destroys them in the reverse order.
void DestroyPermanentForms();
// The global names of the permanent forms in the order of their creation.
QStringList PermanentFormNames();

// The program: create the permanent forms, show the main window, run the loop until it closes. Returns 0.
int RunProgram();
