#include "reports/datenblattzeichnungen.h"

#include "platform/berichtszeichnungen.h"
#include "platform/svgbausteine.h"
#include "settings/record/hilfebilder.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtGlobal>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The drawings share their parts; read once, at the first picture drawn.
const QList<Bausteindatei>& Bausteine()
{
    static const QList<Bausteindatei> bausteine = [] {
        QList<Bausteindatei> liste;
        for (const QString& name : {u"frau"_s, u"grundlagen"_s, u"mann"_s, u"schema"_s, u"werkzeuge"_s}) {
            Bausteindatei datei;
            QString fehler;
            if (leseBausteindatei(u":/datenblatt/bausteine/%1.svg"_s.arg(name), &datei, &fehler))
                liste.append(datei);
        }
        return liste;
    }();
    return bausteine;
}

// One picture, put together with its parts at its first use; one that cannot
// be put together leaves its box empty, as a missing picture does.
struct Messbild {
    QString pfad;
    std::unique_ptr<QSvgRenderer> svg;
    bool gelesen = false;

    void zeichne(QPainter& maler, const QRectF& kasten)
    {
        if (!gelesen) {
            gelesen = true;
            QFile datei(pfad);
            QString fehler;
            if (datei.open(QIODevice::ReadOnly)) {
                const QByteArray ganz = setzeZusammen(datei.readAll(), Bausteine(), &fehler);
                if (!ganz.isEmpty())
                    svg = std::make_unique<QSvgRenderer>(ganz);
            }
        }
        if (!svg || !svg->isValid())
            return;
        // Some drawings reach past their view box; the form's box ends there.
        maler.save();
        maler.setClipRect(kasten, Qt::IntersectClip);
        svg->render(&maler, kasten);
        maler.restore();
    }
};

} // namespace

void RegistriereDatenblattZeichnungen(Berichtszeichnungen& zeichnungen)
{
    // A resource of a static library is registered only when referenced.
    Q_INIT_RESOURCE(datenblattzeichnungen);
    // Every guidance drawing has this view box.
    const QSizeF groesse(228, 287);
    for (const Hilfebildsatz& satz : Hilfebildsaetze) {
        for (std::string_view datei : {satz.standard, satz.frau, satz.mann}) {
            QString name = QString::fromLatin1(datei.data(), qsizetype(datei.size()));
            name.chop(4); // ".bmp"
            auto bild = std::make_shared<Messbild>();
            bild->pfad = u":/datenblatt/%1.svg"_s.arg(name);
            zeichnungen.registriere(name, groesse,
                                    [bild](QPainter& maler, const QRectF& kasten) { bild->zeichne(maler, kasten); });
        }
    }
}
