#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh working folder for one test: a temporary directory holding its own copy of the template
// option.mdb, made the current directory for the test's lifetime.
class WorkFolder {
public:
    explicit WorkFolder(bool withDatabase = true);
    ~WorkFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A work folder with the permanent forms created in it (main window, engine, database module, shared state,
// report forms), destroyed again at the end.
class PermanentForms {
public:
    PermanentForms();
    ~PermanentForms();

private:
    WorkFolder folder_;
};
