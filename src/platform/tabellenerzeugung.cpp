#include "platform/tabellenerzeugung.h"

#include "platform/tabellenfehler.h"
#include "platform/dateiverbindung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

void ErzeugeTabellendatei(const QString& pfad, const Tabellenschema& schema)
{
    if (QFileInfo::exists(pfad))
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"„%1“ besteht bereits und wird nicht überschrieben."_s.arg(QDir::toNativeSeparators(pfad)));

    try {
        Dateiverbindung verbindung(pfad, Dateiverbindung::Oeffnung::Neu, schema.dateiname);
        // With the pointer map of auto-vacuum, SQLite steps over the overflow pages
        // of a picture without reading them when it needs a field stored after it
        // (Notizen follows Bild); the file also shrinks when pictures are removed.
        QStringList befehle{u"PRAGMA auto_vacuum = FULL"_s, u"BEGIN"_s, schema.erzeugeTabelleSql()};
        befehle << schema.erzeugeIndizesSql() << u"COMMIT"_s;
        for (const QString& sql : std::as_const(befehle))
            verbindung.ausfuehren(sql);
    } catch (const Tabellenfehler& fehler) {
        QFile::remove(pfad);
        throw Tabellenfehler(Tabellenfehler::Art::Datenbank,
                             u"Die Tabelle %1 konnte nicht angelegt werden: %2"_s.arg(schema.dateiname, fehler.text()),
                             fehler.ergebniscode());
    }
}
