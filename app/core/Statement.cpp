#include "core/Statement.h"

#include "core/DatabaseImpl.h"
#include "core/SqlText.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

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
    mutable std::unordered_map<std::string, int> positions;
    bool hasRow = false;
    std::string preparedSql; // the text query holds prepared, for reuse by the next Execute
    int preparedOn = -1;     // start of the transaction the prepared query belongs to

    // The column of the current row by its name.
    QVariant value(const std::string& name) const;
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
    d->record = d->query->record();
    d->positions.clear();
}

bool Statement::Fetch() {
    if (!d->query || !d->query->isSelect())
        return d->hasRow = false;
    d->hasRow = d->query->next();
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

QVariant Statement::Impl::value(const std::string& name) const {
    if (!hasRow)
        throw DbError("No current row to read column " + name);
    auto it = positions.find(name);
    if (it == positions.end())
        it = positions.emplace(name, record.indexOf(QString::fromStdString(name))).first;
    if (it->second < 0)
        throw DbError("Column unknown: " + name);
    return query->value(it->second);
}

bool Statement::Has(const std::string& strColumn) const {
    // Through the same positions as the values: asked for a column of every row.
    auto it = d->positions.find(strColumn);
    if (it == d->positions.end())
        it = d->positions.emplace(strColumn, d->record.indexOf(Qs(strColumn))).first;
    return it->second >= 0;
}

bool Statement::IsNull(const std::string& strColumn) const {
    return d->value(strColumn).isNull();
}

int Statement::GetInt(const std::string& strColumn) const {
    return static_cast<int>(GetInt64(strColumn));
}

std::int64_t Statement::GetInt64(const std::string& strColumn) const {
    QVariant v = d->value(strColumn);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return static_cast<std::int64_t>(std::llround(v.toDouble()));
    return v.toLongLong();
}

double Statement::GetDouble(const std::string& strColumn) const {
    QVariant v = d->value(strColumn);
    return v.isNull() ? 0.0 : v.toDouble();
}

std::string Statement::GetText(const std::string& strColumn) const {
    QVariant v = d->value(strColumn);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString("yyyy-MM-dd").toStdString();
    return v.toString().toStdString();
}

Date Statement::GetDate(const std::string& strColumn) const {
    QVariant v = d->value(strColumn);
    QDate dt = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    if (v.isNull() || !dt.isValid())
        return {};
    return Date{dt.year(), dt.month(), dt.day()};
}

Timestamp Statement::GetTimestamp(const std::string& strColumn) const {
    QVariant v = d->value(strColumn);
    QDateTime t = v.toDateTime();
    if (v.isNull() || !t.isValid())
        return {};
    return Timestamp{t.date().year(),   t.date().month(),  t.date().day(), t.time().hour(),
                     t.time().minute(), t.time().second(), t.time().msec()};
}

} // namespace core
