#pragma once
// A loopback server for the upload tests: it records every byte of one request and answers
// once the request's last boundary has arrived, then closes the connection; or it keeps the
// connection open after answering, closes it as soon as the request's head has arrived
// without answering, or never answers at all.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace testhttp {

class RecordingServer {
public:
    enum class Mode { AnswerAndClose, AnswerAndKeepOpen, CloseAfterHead, Silent };

    explicit RecordingServer(QByteArray reply, bool silent = false)
        : RecordingServer(std::move(reply), silent ? Mode::Silent : Mode::AnswerAndClose) {}
    RecordingServer(QByteArray reply, Mode mode) : m_reply(std::move(reply)), m_mode(mode) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { Read(s); });
        });
    }
    int Port() const { return m_server.serverPort(); }
    const QByteArray& Received() const { return m_received; }

private:
    void Read(QTcpSocket* s) {
        m_received += s->readAll();
        if (m_mode == Mode::CloseAfterHead && m_received.contains("\r\n\r\n")) {
            s->disconnectFromHost();
            return;
        }
        if (m_mode == Mode::Silent || m_mode == Mode::CloseAfterHead ||
            !m_received.endsWith("90721038027008--\r\n\r\n"))
            return;
        s->write(m_reply);
        if (m_mode == Mode::AnswerAndClose)
            s->disconnectFromHost();
    }
    QTcpServer m_server;
    QByteArray m_reply, m_received;
    Mode m_mode;
};

} // namespace testhttp
