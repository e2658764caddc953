#pragma once
// Temporary files that a killed program leaves behind: the hidden ".NAME.XXXXXX.tmp" of a save
// cut short (and the names earlier versions gave them), and the "ipd*.tmp"/"dpd*.tmp" working
// files of print documents. They may hold names and personal codes, so the program removes them
// when it starts.

#include <QString>
#include <QStringList>

namespace pagero {

// Whether a file name is one of those temporary files.
bool IsStaleFileName(const QString& strName);

// Removes from each folder (not below it) the temporary files no running save or document still
// holds: a file is kept while a writer holds its lock, and for a few seconds after its last
// change, so a file just being created is never taken. Returns the paths removed.
QStringList RemoveStaleFiles(const QStringList& folders);

} // namespace pagero
