#pragma once
// Every file the program writes is written through this: either the file is wholly replaced,
// or it is left as it was and nothing else is left behind. The new content goes to a hidden
// temporary file in the same folder (".NAME.XXXXXX.tmp", created 0600 and locked while it is
// written); every write is checked, the data is flushed to the disk, and only then is the file
// renamed over the old one. A new file stays 0600; a replaced file keeps its permissions.
// A symbolic link is followed: the file it names is replaced and the link stays. A path that
// names a device or a pipe cannot be replaced and is written in place, still checked.
//
// It is a write-only QIODevice, so writers that take a device (the PDF writer) write through
// it and a full disk under them is caught, named as such.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace pagero {

class SafeFile : public QIODevice {
public:
    explicit SafeFile(const QString& path);
    ~SafeFile() override; // a file not committed is discarded
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Creates the temporary file. Only WriteOnly is accepted.
    bool open(OpenMode mode) override;
    bool open() { return open(QIODevice::WriteOnly); }
    // Flushes to disk, closes and renames into place. False on any failure, also of an earlier
    // write; the old file is then intact and nothing is left behind.
    bool commit();
    // Drops what was written; the old file stays.
    void discard();
    // close() without commit() discards.
    void close() override { discard(); }
    bool isSequential() const override { return true; }
    // errorString(): "Fisierul <path> nu poate fi scris: <reason>" after a failure, the reason
    // in Romanian ("discul este plin" for a full disk). reason(): the reason alone, as
    // DiskErrorText gives it; empty without a failure.
    QString reason() const { return m_reason; }
    // The path as given.
    QString path() const { return m_path; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    bool fail(int err);

    QString m_path;      // as given, for messages
    QString m_target;    // the file replaced (the link's target for a symbolic link)
    QString m_writePath; // the temporary file, or the target itself when written in place
    int m_fd = -1;
    int m_mode = -1; // the permissions of the file replaced, given to the new one at commit
    bool m_inPlace = false;
    bool m_failed = false;
    QString m_reason;
};

// Writes the whole content through a SafeFile; false with the reason in *error.
bool writeWholeFile(const QString& path, const QByteArray& data, QString* error);

// Why a file could not be written, in Romanian, from the system's error number: "discul este
// plin" for a full disk, "accesul este interzis", ...; the system's own text for the rare rest.
QString DiskErrorText(int iErrno);

} // namespace pagero
