/*
 * Converts UTF-8 test text to cp950 bytes and writes them to disk, throwing std::runtime_error on
 * failure.
 */
#include "big5_files.h"

#include <QFile>
#include <iconv.h>
#include <stdexcept>

std::string big5(const std::string& utf8Text) {
    iconv_t cd = iconv_open("CP950", "UTF-8");
    // Ample room, as cp950 takes at most two bytes a character: "台" has 3 bytes, gets 22, keeps 2.
    std::string out(utf8Text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8Text.data());
    size_t inLeft = utf8Text.size();
    char* o = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    if (rc == (size_t)-1)
        throw std::runtime_error("text not encodable in Big5");
    out.resize(out.size() - outLeft);
    return out;
}

void writeBig5File(const QString& path, const std::string& utf8Text) {
    const std::string out = big5(utf8Text);
    QFile file(path);
    // Opened without QIODevice::Text, so "\n" stays as given; a short write also throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(out.data(), (qint64)out.size()) != (qint64)out.size())
        throw std::runtime_error("cannot write the file");
}

// GoogleTest finds this by argument-dependent lookup, so it must share QString's namespace.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
