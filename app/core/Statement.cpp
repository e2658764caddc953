#include "core/Statement.h"

#include "core/DatabaseImpl.h"
#include "core/SqlText.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cctype>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace core {

struct Statement::Impl {
    std::optional<QSqlQuery> query;
    QSqlRecord record;
    // Positions of the columns read so far, by the name asked for. The driver builds a fresh
    // record with a catalogue query per column each time it is asked for one, and a name
    // search compares every column ignoring case: reading a few thousand rows by name took
    // seconds before the positions were kept.
    // Looked up by the caller's view of the name: no string is made to ask.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    mutable std::unordered_map<std::string, int, Hash, std::equal_to<>> positions;
    bool hasRow = false;
    std::string preparedSql; // the text query holds prepared, for reuse by the next Execute
    int preparedOn = -1;     // start of the transaction the prepared query belongs to

    // The columns asked for since the row was fetched, in order, with their positions.
    mutable std::vector<std::pair<std::string, int>> sequence;
    mutable size_t turn = 0;

    // The column of the current row by its name.
    QVariant value(std::string_view name) const;
    int position(std::string_view name) const;
    int lookUp(std::string_view name) const;
};

Statement::Statement(Transaction& tr) : d(std::make_unique<Impl>()), m_tr(tr) {}

Statement::~Statement() = default;

namespace {
QVariant toVariant(const Value& v) {
    switch (v.index()) {
    case 0:
        return QVariant();
    case 1:
        return QVariant(static_cast<qlonglong>(std::get<std::int64_t>(v)));
    case 2:
        return QVariant(std::get<double>(v));
    case 3:
        return QVariant(QString::fromStdString(std::get<std::string>(v)));
    case 4: {
        const Date& dt = std::get<Date>(v);
        return QVariant(QDate(dt.year, dt.month, dt.day));
    }
    default: {
        const Timestamp& t = std::get<Timestamp>(v);
        return QVariant(
            QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, t.msec)));
    }
    }
}
} // namespace

void Statement::Execute(const std::string& strSql, const std::vector<Value>& values) {
    Run(strSql, values, true);
}

namespace {

// The statement's first word, in capitals.
std::string Verb(const std::string& strSql) {
    std::string verb;
    for (char c : strSql) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (verb.empty())
                continue;
            break;
        }
        verb += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return verb;
}

// The columns of the query just run, remembered by its text in `known` (see
// Database::Impl::columns).
QSqlRecord Columns(std::unordered_map<std::string, QSqlRecord>& known, const std::string& strSql,
                   const QSqlQuery& query) {
    const std::string verb = Verb(strSql);
    if (verb != "SELECT" && verb != "INSERT" && verb != "UPDATE" && verb != "DELETE") {
        known.clear();
        return query.record();
    }
    if (verb != "SELECT")
        return query.record();
    auto it = known.find(strSql);
    if (it == known.end())
        it = known.emplace(strSql, query.record()).first;
    return it->second;
}

} // namespace

void Statement::Run(const std::string& strSql, const std::vector<Value>& values, bool bTrace) {
    if (bTrace)
        TraceStatement(FormatStatement(strSql, values));
    if (!m_tr.Started())
        m_tr.Start();
    auto* dbd = m_tr.m_db.d.get();
    QSqlDatabase db = QSqlDatabase::database(dbd->connections[m_tr.m_iConnection].name, false);
    d->hasRow = false;
    bool ok;
    if (values.empty()) {
        d->query.emplace(db);
        d->query->setForwardOnly(true);
        d->preparedSql.clear();
        ok = d->query->exec(Qs(strSql));
    } else {
        // The rows of a save or an import repeat one statement with new values: preparing it
        // once per statement object rather than per row makes a bulk insert several times
        // faster.
        const bool reuse =
            d->query && d->preparedOn == m_tr.m_iGeneration && d->preparedSql == strSql;
        ok = true;
        if (!reuse) {
            d->query.emplace(db);
            d->query->setForwardOnly(true);
            d->preparedSql.clear();
            ok = d->query->prepare(Qs(strSql));
            if (ok) {
                d->preparedSql = strSql;
                d->preparedOn = m_tr.m_iGeneration;
            }
        } else {
            d->query->finish();
        }
        if (ok) {
            for (size_t i = 0; i < values.size(); ++i)
                d->query->bindValue(static_cast<int>(i), toVariant(values[i]));
            ok = d->query->exec();
        }
    }
    if (!ok) {
        d->preparedSql.clear();
        throw DbError(EngineText(d->query->lastError()));
    }
    d->record = Columns(dbd->columns, strSql, *d->query);
    d->positions.clear();
    d->sequence.clear();
    d->turn = 0;
}

bool Statement::Fetch() {
    if (!d->query || !d->query->isSelect())
        return d->hasRow = false;
    d->hasRow = d->query->next();
    d->turn = 0;
    if (!d->hasRow && d->query->lastError().isValid())
        throw DbError(EngineText(d->query->lastError()));
    return d->hasRow;
}

void Statement::Close() {
    if (d->query)
        d->query->finish();
    d->hasRow = false;
}

int Statement::RowsAffected() const {
    return d->query ? d->query->numRowsAffected() : 0;
}

int Statement::Impl::position(std::string_view name) const {
    // A row's columns are read in the same order as the row before's: the name asked for in
    // turn is checked against the one asked for in that turn before, then looked up.
    if (turn < sequence.size()) {
        const auto& [seen, pos] = sequence[turn];
        if (seen == name) {
            ++turn;
            return pos;
        }
    }
    const int pos = lookUp(name);
    if (turn < sequence.size())
        sequence[turn] = {std::string(name), pos};
    else
        sequence.emplace_back(std::string(name), pos);
    ++turn;
    return pos;
}

int Statement::Impl::lookUp(std::string_view name) const {
    auto it = positions.find(name);
    if (it == positions.end())
        it = positions
                 .emplace(std::string(name),
                          record.indexOf(QString::fromUtf8(name.data(),
                                                           static_cast<qsizetype>(name.size()))))
                 .first;
    return it->second;
}

QVariant Statement::Impl::value(std::string_view name) const {
    if (!hasRow)
        throw DbError("No current row to read column " + std::string(name));
    const int i = position(name);
    if (i < 0)
        throw DbError("Column unknown: " + std::string(name));
    return query->value(i);
}

bool Statement::Has(std::string_view strColumn) const {
    // Through the same positions as the values: asked for a column of every row.
    return d->position(strColumn) >= 0;
}

bool Statement::IsNull(std::string_view strColumn) const {
    return d->value(strColumn).isNull();
}

int Statement::GetInt(std::string_view strColumn) const {
    return static_cast<int>(GetInt64(strColumn));
}

// The driver's own types are read straight from the value; a month's load reads hundreds of
// thousands of them, and the general conversion goes through the meta-type system.

std::int64_t Statement::GetInt64(std::string_view strColumn) const {
    QVariant v = d->value(strColumn);
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Double:
        return static_cast<std::int64_t>(std::llround(*static_cast<const double*>(v.constData())));
    default:
        return v.toLongLong();
    }
}

double Statement::GetDouble(std::string_view strColumn) const {
    QVariant v = d->value(strColumn);
    if (v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return static_cast<double>(*static_cast<const qlonglong*>(v.constData()));
    default:
        return v.toDouble();
    }
}

std::string Statement::GetText(std::string_view strColumn) const {
    QVariant v = d->value(strColumn);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString)
        return static_cast<const QString*>(v.constData())->toStdString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString("yyyy-MM-dd").toStdString();
    return v.toString().toStdString();
}

Date Statement::GetDate(std::string_view strColumn) const {
    QVariant v = d->value(strColumn);
    QDate dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (v.isNull() || !dt.isValid())
        return {};
    return Date{dt.year(), dt.month(), dt.day()};
}

Timestamp Statement::GetTimestamp(std::string_view strColumn) const {
    QVariant v = d->value(strColumn);
    QDateTime t = v.toDateTime();
    if (v.isNull() || !t.isValid())
        return {};
    return Timestamp{t.date().year(),   t.date().month(),  t.date().day(), t.time().hour(),
                     t.time().minute(), t.time().second(), t.time().msec()};
}

} // namespace core
