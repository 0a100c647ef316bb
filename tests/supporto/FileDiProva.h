// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// The files the tests write and read back: scripts that stand in for a program, with the
// permissions a row asks for, and the marks such a script leaves, one line per start.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace quotello {

inline bool ScriviFile(const QString& percorso, const QByteArray& testo, QFile::Permissions permessi)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(testo) == testo.size() &&
           f.setPermissions(permessi);
}

// The lines of a file, none when it is not there.
inline QStringList RigheFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
               : QStringList{};
}

} // namespace quotello
