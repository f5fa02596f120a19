#pragma once

#include <QString>
#include <ostream>
#include <string>

// Writes a closing-data file as the data server does: the text encoded in Big5 (cp950), line ends as given.
void writeBig5File(const QString& path, const std::string& utf8Text);

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* os);
