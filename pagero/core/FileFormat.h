#pragma once
// The bytes of the document files: little-endian fields, the signature every document head
// begins with, the kind letters of the line records and a walk over those records. Shared by
// the writing of lines, the paging and the document files.

#include "pagero/core/Document.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

namespace pagero::format {

inline void put16(char* p, uint16_t v) {
    qToLittleEndian<quint16>(v, p);
}
inline void put32(char* p, int32_t v) {
    qToLittleEndian<qint32>(v, p);
}
inline uint16_t get16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
inline int32_t get32(const char* p) {
    return qFromLittleEndian<qint32>(p);
}

// The first ten bytes of every document head: the magic, three format words of 1 and the
// head's own size. A head is valid when it begins with them.
inline QByteArray ipdSignature() {
    QByteArray sig(10, '\0');
    put16(sig.data(), Document::FileMagic);
    put16(sig.data() + 2, 1);
    put16(sig.data() + 4, 1);
    put16(sig.data() + 6, 1);
    put16(sig.data() + 8, Document::IpdHeadSize);
    return sig;
}

inline bool kindLetterKnown(char letter) {
    return letter == 'H' || letter == 'F' || letter == 'B' || letter == 'P';
}

// The record letter of a line kind; 0 for an unknown kind.
inline char kindLetter(int32_t kind) {
    switch (kind) {
    case Document::KindHeader:
        return 'H';
    case Document::KindFooter:
        return 'F';
    case Document::KindBody:
        return 'B';
    case Document::KindHidden:
        return 'P';
    default:
        return 0;
    }
}

// Walks the line records that follow the header of an IPD image without copying them: one
// kind letter, the text, one zero byte. A record cut short by the end of the image ends there
// (only the working file can hold one; loaded files are checked whole).
class RecordCursor {
public:
    explicit RecordCursor(const QByteArray& ipd) : m_ipd(ipd) {}
    bool next(char* kind, QByteArrayView* text) {
        if (m_pos >= m_ipd.size())
            return false;
        *kind = m_ipd.at(m_pos++);
        qsizetype end = m_ipd.indexOf('\0', m_pos);
        if (end < 0)
            end = m_ipd.size();
        *text = QByteArrayView(m_ipd.constData() + m_pos, end - m_pos);
        m_pos = end + 1;
        return true;
    }

private:
    const QByteArray& m_ipd;
    qsizetype m_pos = Document::IpdHeadSize;
};

} // namespace pagero::format
