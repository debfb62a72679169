#include "platform/datenmengequelle.h"

#include <QAbstractItemView>
#include <QDataWidgetMapper>
#include <QItemSelectionModel>
#include <QMetaProperty>
#include <QTimer>
#include <QWidget>

Datenquelle::Datenquelle(QObject* eltern) : QObject(eltern) {}

Datenquelle::~Datenquelle()
{
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
}

void Datenquelle::setzeDatenmenge(Datenmenge* datenmenge)
{
    for (const auto& v : std::as_const(m_verbindungen))
        disconnect(v);
    m_verbindungen.clear();
    m_datenmenge = datenmenge;
    if (datenmenge) {
        m_verbindungen << connect(datenmenge, &Datenmenge::aktuelleZeileGeaendert, this, &Datenquelle::folgeDatenmenge)
                       << connect(datenmenge, &Datenmenge::zustandGeaendert, this, &Datenquelle::zustandGeaendert)
                       << connect(datenmenge, &Datenmenge::fehler, this, &Datenquelle::fehler);
    }
    for (const auto& f : std::as_const(m_formulare))
        if (f)
            f->setModel(datenmenge);
    for (const auto& a : std::as_const(m_ansichten))
        if (a)
            verbindeAnsicht(a);
    Q_EMIT datenmengeGewechselt(datenmenge);
    folgeDatenmenge(datenmenge ? datenmenge->aktuelleZeile() : -1);
    if (datenmenge)
        Q_EMIT zustandGeaendert(datenmenge->zustand());
}

void Datenquelle::bindeFormular(QDataWidgetMapper* formular)
{
    m_formulare << formular;
    formular->setModel(m_datenmenge);
    zeigeInFormular(formular, m_datenmenge ? m_datenmenge->aktuelleZeile() : -1);
}

void Datenquelle::bindeAnsicht(QAbstractItemView* ansicht)
{
    m_ansichten << ansicht;
    ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    verbindeAnsicht(ansicht);
    zeigeInAnsicht(ansicht, m_datenmenge ? m_datenmenge->aktuelleZeile() : -1);
}

void Datenquelle::verbindeAnsicht(QAbstractItemView* ansicht)
{
    QItemSelectionModel* alt = ansicht->selectionModel();
    if (alt)
        disconnect(alt, nullptr, this, nullptr);
    ansicht->setModel(m_datenmenge);
    if (alt && alt != ansicht->selectionModel())
        alt->deleteLater();
    QItemSelectionModel* auswahl = ansicht->selectionModel();
    if (!auswahl)
        return;
    connect(auswahl, &QItemSelectionModel::currentRowChanged, this,
                                     [this, ansicht = QPointer<QAbstractItemView>(ansicht)](const QModelIndex& neu) {
                                         if (m_folgt || !m_datenmenge || m_datenmenge->imUmbau() || !neu.isValid()
                                             || neu.model() != m_datenmenge.data())
                                             return;
                                         if (neu.row() == m_datenmenge->aktuelleZeile())
                                             return;
                                         try {
                                             m_datenmenge->geheZu(neu.row());
                                         } catch (const Tabellenfehler& e) {
                                             Q_EMIT fehler(e.text());
                                             // Back to the record the data set stayed on, once
                                             // the selection model has finished this change.
                                             QTimer::singleShot(0, this, [this, ansicht] {
                                                 if (ansicht && m_datenmenge)
                                                     zeigeInAnsicht(ansicht, m_datenmenge->aktuelleZeile());
                                             });
                                         }
                                     });
}

void Datenquelle::folgeDatenmenge(int zeile)
{
    for (const auto& f : std::as_const(m_formulare))
        if (f)
            zeigeInFormular(f, zeile);
    for (const auto& a : std::as_const(m_ansichten))
        if (a)
            zeigeInAnsicht(a, zeile);
    Q_EMIT aktuelleZeileGeaendert(zeile);
}

void Datenquelle::zeigeInFormular(QDataWidgetMapper* formular, int zeile)
{
    if (m_datenmenge && zeile >= 0) {
        formular->setCurrentIndex(zeile);
        return;
    }
    // No record: the form shows empty fields instead of the last record's values.
    const int spalten = m_datenmenge ? m_datenmenge->columnCount() : 0;
    for (int s = 0; s < spalten; ++s) {
        QWidget* w = formular->mappedWidgetAt(s);
        if (!w)
            continue;
        QByteArray eigenschaft = formular->mappedPropertyName(w);
        QMetaProperty p = w->metaObject()->userProperty();
        if (!eigenschaft.isEmpty()) {
            const int i = w->metaObject()->indexOfProperty(eigenschaft.constData());
            if (i >= 0)
                p = w->metaObject()->property(i);
        }
        if (p.isValid() && p.isWritable())
            p.write(w, QVariant(p.metaType()));
    }
}

void Datenquelle::zeigeInAnsicht(QAbstractItemView* ansicht, int zeile)
{
    QItemSelectionModel* auswahl = ansicht->selectionModel();
    if (!auswahl || !m_datenmenge || ansicht->model() != m_datenmenge.data())
        return;
    m_folgt = true;
    if (zeile < 0) {
        auswahl->clear();
    } else {
        const int spalte = auswahl->currentIndex().isValid() ? auswahl->currentIndex().column() : 0;
        const QModelIndex ziel = m_datenmenge->index(zeile, std::max(spalte, 0));
        auswahl->setCurrentIndex(ziel, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ansicht->scrollTo(ziel);
    }
    m_folgt = false;
}
