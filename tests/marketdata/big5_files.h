#pragma once

#include <QString>
#include <ostream>
#include <string>

// Text encoded in Big5 (cp950), as the data server writes it.
std::string big5(const std::string& utf8Text);

// Writes a closing-data file as the data server does: the text encoded in Big5 (cp950), line ends as given.
void writeBig5File(const QString& path, const std::string& utf8Text);

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* os);
