#pragma once

#include "records/OrvoDBList.h"
#include "records/StoredRow.h"
#include "storage/OrvoDB.h"

#include <QByteArray>
#include <QMetaType>

#include <QString>
#include <functional>

// One row of a small master-data table with a short code, a long name and a
// picture (a nation's flag, a federation's logo). The record carries the SQL of
// its table; the kinds derived from it bind it to their own table.
class NameIcon
{
public:
    // A row with which a table is created.
    struct BuiltIn
    {
        const char* code;
        const char* longName;
    };

    NameIcon() = default;
    virtual ~NameIcon() = default;

    virtual void clear();
    virtual bool isValid() const;
    virtual bool createTable(OrvoDB& db);

    void setName(const QString& text);
    void setLongName(const QString& text);

    bool operator==(const NameIcon& other) const;
    bool operator!=(const NameIcon& other) const { return !(*this == other); }
    bool sameDerivedClass(const NameIcon& other) const { return tableName == other.tableName; }
    void dump() const;

    // Adds a row, or writes into the row of the same code; the id becomes
    // that row's id, or -1 on failure.
    int insert(OrvoDB& db);
    // Writes the entry into its own row of its own file (StoredRow).
    bool update(OrvoDB& db);
    // Why the last insert or update was refused, naming the entry; empty
    // when the database failed or nothing was refused.
    const QString& refusal() const { return m_refusal; }
    bool deleteData(OrvoDB& db);
    bool getData(OrvoDB& db, OrvoDBList<NameIcon>& list, const NameIcon* filter) const;
    bool getDataById(OrvoDB& db, NameIcon& out, unsigned id) const;
    bool alterTable(OrvoDB& db);

    QByteArray icon;
    QString tableName;
    int id = 0;
    QString name;
    QString longName;

protected:
    explicit NameIcon(const QString& table) : tableName(table) {}

    void assign(const NameIcon& other);
    void lookUp(OrvoDB& db, const NameIcon& filter);
    bool readCodes(OrvoDB& db, QStringList& codes) const;
    bool createTableWithRows(OrvoDB& db, const BuiltIn* rows, int count,
                             const QString& pictureFolder);

    template <class Kind> static Kind lookUpById(OrvoDB& db, int id)
    {
        Kind filter;
        filter.id = id;
        Kind found;
        found.lookUp(db, filter);
        return found;
    }

    template <class Kind> static Kind lookUpByName(OrvoDB& db, const QString& code)
    {
        Kind filter;
        filter.setName(code);
        Kind found;
        found.lookUp(db, filter);
        return found;
    }

private:
    SqlValues sqlValues() const;
    StoredRow::Write rowWrite() const;
    QString recordName() const;
    // The stored row of the same code, if there is one.
    bool findCode(OrvoDB& db, NameIcon& row) const;
    std::function<void(NameIcon&, const QStringList&, const QVector<SqlCell>&, OrvoDB&)>
    rowReader() const;

    // The row and file the entry was read from, so that what the user did
    // not change is written back as stored, into that row only.
    StoredRow stored;
    QString m_refusal;
};

Q_DECLARE_METATYPE(NameIcon)
