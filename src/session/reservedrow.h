#pragma once

#include <QString>

// The key of the one row that the watched-warrant and glossary tables may carry for the program's own use:
// the lists never show it.
inline const QString ReservedRowKey = QStringLiteral("Velmarsh123321");
