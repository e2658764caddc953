#include "core/Database.h"

#include "core/DatabaseImpl.h"
#include "core/FbAttachment.h"
#include "platform/TerminationSignals.h"

#include <QSqlDatabase>

#include <atomic>

namespace core {

std::string EngineText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.driverText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t.toStdString();
}

void CreateDatabaseFile(const std::string& strFile, const std::string& strUser,
                        const std::string& strPassword) {
    if (std::string err; !EnsureFirebirdLockFolder(&err))
        throw DbError(err);
    FbAttachment db;
    db.Create(strFile, strUser, strPassword, true);
    db.Detach();
}

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database() {
    Disconnect();
}

void Database::Connect(const std::string& strFile, const std::string& strUser,
                       const std::string& strPassword) {
    Connect(EmbeddedDatabase(strFile), Credentials{strUser, strPassword});
}

void Database::Connect(const DatabaseLocation& location, const Credentials& login,
                       int iTimeoutSeconds) {
    // Embedded files and the client library's own lock table both live in the lock folder.
    if (std::string err; !EnsureFirebirdLockFolder(&err))
        throw DbError(err);
    Disconnect();
    const std::string target = location.ConnectionString();
    std::shared_ptr<FbAttachment> side;
    if (location.IsServer()) {
        // The driver offers no time limit for a connection: a server that cannot be reached
        // is found out by an attachment of our own that has one, and that attachment then
        // serves the month locks.
        side = std::make_shared<FbAttachment>();
        side->Attach(target, login.strUser, login.strPassword, -1, iTimeoutSeconds);
    }
    static std::atomic<int> counter{0};
    QString name = QString("vortapl-%1").arg(counter++);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", name);
        db.setDatabaseName(Qs(target));
        db.setUserName(Qs(login.strUser));
        db.setPassword(Qs(login.strPassword));
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        const bool opened = db.open();
        // The engine installs its own signal handlers at its first attachment, which would
        // leave the program deaf to a request to end; the program's handlers come back here.
        platform::ReassertTerminationHandlers();
        if (!opened) {
            std::string err = EngineText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(err);
        }
    }
    d->connections.push_back({name, false});
    d->location = location;
    d->login = login;
    d->side = std::move(side);
    d->connected = true;
    m_strFile = target;
}

void Database::Disconnect() {
    // The side attachment goes first: its transactions (the month locks) end with it.
    if (d->side) {
        try {
            d->side->Detach();
        } catch (...) {
        }
        d->side.reset();
    }
    for (auto& c : d->connections) {
        {
            QSqlDatabase db = QSqlDatabase::database(c.name, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(c.name);
    }
    d->connections.clear();
    d->columns.clear();
    d->connected = false;
}

bool Database::Connected() const {
    return d->connected;
}

const DatabaseLocation& Database::Location() const {
    return d->location;
}

const Credentials& Database::Login() const {
    return d->login;
}

std::shared_ptr<FbAttachment> Database::SideAttachment() {
    if (!d->connected)
        throw DbError("Database is not connected");
    if (!d->side || !d->side->Attached()) {
        auto side = std::make_shared<FbAttachment>();
        side->Attach(d->location.ConnectionString(), d->login.strUser, d->login.strPassword, -1,
                     kConnectTimeoutSeconds);
        platform::ReassertTerminationHandlers();
        d->side = std::move(side);
    }
    return d->side;
}

void Database::ExecuteImmediate(const std::string& strSql) {
    Transaction tr(*this);
    tr.Start();
    Statement st(tr);
    st.Execute(strSql);
    st.Close();
    tr.Commit();
}

} // namespace core
