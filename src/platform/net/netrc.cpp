/*
 * Finds the password for a host and login in .netrc text. The file is first flattened into one
 * list of words with macro bodies left out, so an entry may spread over several lines. A second
 * pass gathers one entry at a time and judges it when the next begins or the list ends. A matching
 * machine entry wins at once, while a default entry waits until the list has run out.
 */
#include "platform/net/netrc.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace netrc {

QString UserFile() {
    return QDir::homePath() + QStringLiteral("/.netrc");
}

QString PasswordFor(const QString& path, const QString& host, const QString& login) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList tokens;
    bool inMacro = false;
    for (const QString& line : lines) {
        // A macro definition runs to the next empty line and holds no entries.
        if (inMacro) {
            if (line.trimmed().isEmpty())
                inMacro = false;
            continue;
        }
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (words[i] == QLatin1String("macdef")) {
                inMacro = true;
                break;
            }
            tokens << words[i];
        }
    }

    struct Entry {
        bool matches = false;
        bool isDefault = false;
        QString login;
        QString password;
        bool hasPassword = false;
    };
    QString fallback;
    bool haveFallback = false;
    Entry entry;
    // An entry is judged only once it is complete, as its password may stand before its login. One
    // without a password is passed over.
    auto finish = [&]() -> bool {
        if (!entry.hasPassword || (!entry.login.isEmpty() && entry.login != login))
            return false;
        if (entry.matches)
            return true;
        // The first usable default is kept, not returned, so a machine entry further down still
        // wins.
        if (entry.isDefault && !haveFallback) {
            fallback = entry.password;
            haveFallback = true;
        }
        return false;
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString& word = tokens[i];
        const QString next = i + 1 < tokens.size() ? tokens[i + 1] : QString();
        if (word == QLatin1String("machine") || word == QLatin1String("default")) {
            if (finish())
                return entry.password;
            entry = Entry{};
            if (word == QLatin1String("machine")) {
                entry.matches = next.compare(host, Qt::CaseInsensitive) == 0;
                ++i;
            } else {
                entry.isDefault = true;
            }
        } else if (word == QLatin1String("login")) {
            entry.login = next;
            ++i;
        } else if (word == QLatin1String("password")) {
            entry.password = next;
            entry.hasPassword = true;
            // Stepping over the value keeps a password such as "default" from being read as a
            // keyword.
            ++i;
        } else if (word == QLatin1String("account")) {
            ++i;
        }
    }
    // The last entry has no following keyword to close it.
    if (finish())
        return entry.password;
    return haveFallback ? fallback : QString();
}

} // namespace netrc
