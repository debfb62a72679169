/*
 * Maps the objectName of a top-level window to its help page file through a fixed table, which
 * HilfeseiteFuer searches in order.
 */
#include "app/hilfethemen.h"

#include <QWidget>

using namespace Qt::StringLiterals;

const QList<Hilfethema>& Hilfethemen()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QList<Hilfethema> themen{
        {u"frmVELOKA"_s, u"hauptfenster.html"_s},
        {u"frmFDatenbank"_s, u"katalog.html"_s},
        {u"frmKunden"_s, u"kunden.html"_s},
        {u"frmDBEinstellungen"_s, u"einstellungen.html"_s},
        {u"frmOberflaechenEinstellung"_s, u"oberflaeche.html"_s},
        {u"frmInfoUeber"_s, u"info.html"_s},
        {u"TBerichtsvorschau"_s, u"drucken.html"_s},
    };
    return themen;
}

QString HilfeseiteFuer(const QWidget* fenster)
{
    if (!fenster)
        return {};
    // Uses the window of the given widget, so any control inside frmKunden finds kunden.html. A
    // window whose name is in no row gives an empty string.
    const QString name = fenster->window()->objectName();
    for (const Hilfethema& t : Hilfethemen())
        if (t.fenster == name)
            return t.seite;
    return {};
}
