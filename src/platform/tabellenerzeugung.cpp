#include "platform/tabellenerzeugung.h"

#include "platform/sortierung.h"
#include "platform/tabellenfehler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>

using namespace Qt::StringLiterals;

void ErzeugeTabellendatei(const QString& pfad, const Tabellenschema& schema)
{
    if (QFileInfo::exists(pfad))
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"„%1“ besteht bereits und wird nicht überschrieben."_s.arg(QDir::toNativeSeparators(pfad)));

    static std::atomic<int> zaehler{0};
    const QString name = u"veloka-erzeugung-%1"_s.arg(++zaehler);
    QString fehler;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(pfad);
        if (!db.open()) {
            fehler = db.lastError().text();
        } else {
            const QVariant h = db.driver()->handle();
            sqlite3* roh = qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(h.constData()) : nullptr;
            if (!RegistriereDeutscheSortierung(roh))
                fehler = u"Sortierung nicht verfügbar"_s;
            QSqlQuery q(db);
            // With the pointer map of auto-vacuum, SQLite steps over the overflow pages
            // of a picture without reading them when it needs a field stored after it
            // (Notizen follows Bild); the file also shrinks when pictures are removed.
            QStringList befehle{u"PRAGMA auto_vacuum = FULL"_s, u"BEGIN"_s, schema.erzeugeTabelleSql()};
            befehle << schema.erzeugeIndizesSql() << u"COMMIT"_s;
            for (const QString& sql : befehle) {
                if (!fehler.isEmpty())
                    break;
                if (!q.exec(sql))
                    fehler = q.lastError().text();
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!fehler.isEmpty()) {
        QFile::remove(pfad);
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"Die Tabelle %1 konnte nicht angelegt werden: %2"_s.arg(schema.dateiname, fehler));
    }
}
