#pragma once
// What the database, its transactions and its statements share inside the layer.

#include "core/Database.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QString>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace core {

struct Database::Impl {
    struct Connection {
        QString name; // the Qt connection name
        bool busy = false;
    };
    std::vector<Connection> connections; // [0] is the main one; clones serve nested transactions
    DatabaseLocation location;
    Credentials login;
    std::shared_ptr<FbAttachment> side;
    bool connected = false;
    // The columns of each SELECT text run so far. The driver describes a result's numeric
    // columns with a catalogue query each, every time it is asked: a month's load asked for
    // dozens. A text's columns stay the same while the schema does; any statement other than
    // a SELECT, INSERT, UPDATE or DELETE (one that may change the schema) forgets them.
    std::unordered_map<std::string, QSqlRecord> columns;
};

// The engine's text of a driver error (the driver's own text when the engine said nothing).
std::string EngineText(const QSqlError& e);

inline QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace core
