/*
 * Switches the process-wide current directory while an instance lives and restores the earlier one
 * at its end, so overlapping instances must be destroyed in reverse order.
 */
#include "support/work_folder.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

WorkFolder::WorkFolder(bool withDatabase) : previous_(QDir::currentPath()) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    if (withDatabase && !QFile::copy(QStringLiteral(KESTROVA_TEMPLATE_DB), dir_.filePath("option.mdb")))
        throw std::runtime_error("cannot copy the template database");
    QFile::setPermissions(dir_.filePath("option.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(dir_.path());
}

WorkFolder::~WorkFolder() {
    // Runs before dir_ is destroyed, so the process has left the temporary directory by its
    // removal.
    QDir::setCurrent(previous_);
}
