/*
 * Builds the help window around one help engine: the engine's contents and index widgets go into
 * the left side, and a search line and hit list are built on its full-text search. Every way of
 * choosing a page ends in zeige, which sets the source of the Hilfebrowser on the right. The
 * browser's history drives the back and forward buttons, and its source changes keep the contents
 * list on the page shown. A search stores the typed words in m_gesucht, so opening one of its hits
 * can then select the first place on that page where one of them stands.
 */
#include "platform/hilfefenster.h"

#include "platform/hilfebrowser.h"
#include "platform/hilfesuche.h"

#include "ui_hilfefenster.h"

#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QKeySequence>
#include <QListWidget>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// No parent plus the Qt::Window flag make this a top-level window of its own; the engine is held
// by reference and must outlive the window.
Hilfefenster::Hilfefenster(QHelpEngine& engine, const QUrl& startseite)
    : QWidget(nullptr, Qt::Window)
    , ui(std::make_unique<Ui::Hilfefenster>())
    , m_engine(engine)
    , m_startseite(startseite)
{
    ui->setupUi(this);
    ui->Seite->setzeEngine(&m_engine);
    // Only the page side takes extra width when the window grows; 260 and 740 pixels are the split
    // it opens with.
    ui->teiler->setStretchFactor(1, 1);
    ui->teiler->setSizes({260, 740});

    // There is no history yet, so both buttons start disabled; from then on backwardAvailable and
    // forwardAvailable switch them.
    ui->btnZurueck->setEnabled(false);
    ui->btnVorwaerts->setEnabled(false);
    connect(ui->btnZurueck, &QToolButton::clicked, ui->Seite, &QTextBrowser::backward);
    connect(ui->btnVorwaerts, &QToolButton::clicked, ui->Seite, &QTextBrowser::forward);
    connect(ui->btnStartseite, &QToolButton::clicked, this, [this] { zeige(m_startseite); });
    connect(ui->Seite, &QTextBrowser::backwardAvailable, ui->btnZurueck, &QWidget::setEnabled);
    connect(ui->Seite, &QTextBrowser::forwardAvailable, ui->btnVorwaerts, &QWidget::setEnabled);
    // The keys every browser knows.
    new QShortcut(QKeySequence::Back, this, ui->Seite, &QTextBrowser::backward);
    new QShortcut(QKeySequence::Forward, this, ui->Seite, &QTextBrowser::forward);

    // The three panes are set up after setupUi, since each puts an engine widget or a connection
    // onto widgets of the form.
    richteInhaltEin();
    richteIndexEin();
    richteSucheEin();
}

Hilfefenster::~Hilfefenster() = default;

void Hilfefenster::richteInhaltEin()
{
    QHelpContentWidget* inhalt = m_engine.contentWidget();
    // addWidget places the engine's widget in the form's layout, which makes it a child of this
    // window.
    ui->anordnungInhalt->addWidget(inhalt);
    connect(inhalt, &QHelpContentWidget::linkActivated, this, &Hilfefenster::zeige);
    // One click opens a page, as in a browser's list of contents.
    connect(inhalt, &QHelpContentWidget::clicked, this, [this](const QModelIndex& eintrag) {
        // contentItemAt gives null for an index with no item; then the click opens nothing.
        if (const QHelpContentItem* thema = m_engine.contentModel()->contentItemAt(eintrag))
            zeige(thema->url());
    });
    // The contents follow the page, whichever way it was reached. The browser
    // announces the new page before source() tells it.
    const auto markiere = [inhalt](const QUrl& seite) {
        const QModelIndex eintrag = inhalt->indexOf(seite);
        // A page with no entry in the contents leaves the current selection as it is.
        if (eintrag.isValid())
            inhalt->setCurrentIndex(eintrag);
    };
    connect(ui->Seite, &QTextBrowser::sourceChanged, inhalt, markiere);
    // Once the model has built its tree, the top level is opened and the page already shown, e.g.
    // the start page, is selected, which sourceChanged could not do while the tree was empty.
    connect(m_engine.contentModel(), &QHelpContentModel::contentsCreated, inhalt, [this, inhalt, markiere] {
        inhalt->expandToDepth(0);
        markiere(ui->Seite->source());
    });
}

void Hilfefenster::richteIndexEin()
{
    QHelpIndexWidget* index = m_engine.indexWidget();
    // The index is placed in the same way as the contents.
    ui->anordnungIndex->addWidget(index);
    // Each change of the keyword narrows the index list to matching entries; Enter then opens the
    // entry currently selected.
    connect(ui->Stichwort, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(ui->Stichwort, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& dokument, const QString&) { zeige(dokument.url); });
    // A keyword on several pages: the first of them; the others are a search away.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& dokumente, const QString&) {
                // An empty list opens nothing.
                if (!dokumente.isEmpty())
                    zeige(dokumente.constFirst().url);
            });
}

void Hilfefenster::richteSucheEin()
{
    // Our own search line and hit list: the engine's widgets speak English.
    QHelpSearchEngine* suche = m_engine.searchEngine();
    // Runs on Enter or on the button. An input with nothing to search for, e.g. only "*" or "AND",
    // gives an empty query and leaves the previous hits and m_gesucht untouched.
    const auto suchen = [this, suche] {
        const QString text = ui->Suchtext->text().trimmed();
        const QString anfrage = Hilfesuche::Anfrage(text);
        if (anfrage.isEmpty())
            return;
        // The text as typed is kept rather than the query, because markiereFundstelle parses it
        // again through Hilfesuche::ErsteFundstelle.
        m_gesucht = text;
        ui->Treffer->clear();
        ui->lblTreffer->setText(u"Suche läuft..."_s);
        suche->search(anfrage);
    };
    connect(ui->Suchtext, &QLineEdit::returnPressed, this, suchen);
    connect(ui->btnSuchen, &QPushButton::clicked, this, suchen);
    // The list is filled only when the engine reports the end of the search; each hit keeps its
    // page address in Qt::UserRole. Three hits give three titles and the label "3 Seiten
    // gefunden:".
    connect(suche, &QHelpSearchEngine::searchingFinished, this, [this, suche](int anzahl) {
        ui->Treffer->clear();
        for (const QHelpSearchResult& treffer : suche->searchResults(0, anzahl)) {
            auto* eintrag = new QListWidgetItem(treffer.title(), ui->Treffer);
            eintrag->setData(Qt::UserRole, treffer.url());
        }
        ui->lblTreffer->setText(anzahl == 0   ? u"Keine Seite enthält diese Begriffe."_s
                                : anzahl == 1 ? u"1 Seite gefunden:"_s
                                              : u"%1 Seiten gefunden:"_s.arg(anzahl));
    });
    // The page is set before the mark is looked for, so markiereFundstelle searches the document
    // of the hit's page.
    const auto zeigeTreffer = [this](const QListWidgetItem* eintrag) {
        zeige(eintrag->data(Qt::UserRole).toUrl());
        markiereFundstelle();
    };
    connect(ui->Treffer, &QListWidget::itemActivated, this, zeigeTreffer);
    connect(ui->Treffer, &QListWidget::itemClicked, this, zeigeTreffer);
}

void Hilfefenster::markiereFundstelle()
{
    QTextDocument* seite = ui->Seite->document();
    // Paragraph by paragraph from the top: the first block with a hit wins and the method returns;
    // a page with no hit keeps its cursor and scroll position.
    for (QTextBlock absatz = seite->begin(); absatz.isValid(); absatz = absatz.next()) {
        const std::optional<Hilfesuche::Fundstelle> stelle = Hilfesuche::ErsteFundstelle(absatz.text(), m_gesucht);
        if (!stelle)
            continue;
        QTextCursor markierung(seite);
        // Fundstelle offsets count within the block's text, so the block's position in the
        // document is added; the second setPosition with KeepAnchor spans the selection.
        markierung.setPosition(absatz.position() + static_cast<int>(stelle->anfang));
        markierung.setPosition(absatz.position() + static_cast<int>(stelle->anfang + stelle->laenge),
                               QTextCursor::KeepAnchor);
        ui->Seite->setTextCursor(markierung);
        // Near the top of the view rather than at its lower edge, with what follows it in sight.
        QScrollBar* leiste = ui->Seite->verticalScrollBar();
        // Puts the mark a quarter of the view height below the top: with a view 400 high and the
        // mark 900 below the current top, the bar moves by 900 - 100 = 800.
        leiste->setValue(leiste->value() + ui->Seite->cursorRect(markierung).top()
                         - ui->Seite->viewport()->height() / 4);
        // If the mark still lies outside the view, this scrolls it in.
        ui->Seite->ensureCursorVisible();
        return;
    }
}

void Hilfefenster::zeige(const QUrl& adresse)
{
    // Every way of opening a page comes through here; setSource records the step in the browser's
    // history and emits sourceChanged, which selects the page in the contents.
    ui->Seite->setSource(adresse);
}

// The widgets are handed out as they are; they stay children of this window, which owns them.
Hilfebrowser* Hilfefenster::Seite() const
{
    return ui->Seite;
}
QToolButton* Hilfefenster::btnZurueck() const
{
    return ui->btnZurueck;
}
QToolButton* Hilfefenster::btnVorwaerts() const
{
    return ui->btnVorwaerts;
}
QToolButton* Hilfefenster::btnStartseite() const
{
    return ui->btnStartseite;
}
QLineEdit* Hilfefenster::Suchtext() const
{
    return ui->Suchtext;
}
QPushButton* Hilfefenster::btnSuchen() const
{
    return ui->btnSuchen;
}
QListWidget* Hilfefenster::Treffer() const
{
    return ui->Treffer;
}
