#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>

// What a real message box showed, seen while it was open.
struct GezeigteMeldung {
    bool gezeigt = false;
    QString titel;
    QString text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
    QPointer<QWidget> eltern;
    QRect lage; // with its frame
};

// Waits, without blocking, for the next modal message box, notes what it shows
// and closes it with the button of the given text.
inline void BeantworteMeldung(const QString& knopf, GezeigteMeldung& gesehen)
{
    auto* warten = new QTimer(qApp);
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, warten, [warten, knopf, &gesehen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        warten->deleteLater();
        warten->stop();
        gesehen.gezeigt = true;
        gesehen.titel = box->windowTitle();
        gesehen.text = box->text();
        gesehen.symbol = box->icon();
        gesehen.eltern = box->parentWidget();
        gesehen.lage = box->frameGeometry();
        QAbstractButton* ziel = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            gesehen.knoepfe << b->text();
            if (b->text() == knopf)
                ziel = b;
        }
        if (ziel)
            ziel->click();
        else
            box->done(0);
    });
    warten->start();
}
