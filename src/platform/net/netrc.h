#pragma once

#include <QString>

// The password of an account as the user keeps it in a .netrc file ("machine HOST login USER password PW",
// or a "default" entry). The program stores no password of its own.
namespace netrc {

// The password for the host and login in the file; an entry without a login serves any login. Empty when
// the file is missing or names no such machine.
QString PasswordFor(const QString& path, const QString& host, const QString& login);

// The user's own file, ~/.netrc.
QString UserFile();

} // namespace netrc
