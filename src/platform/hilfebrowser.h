#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

// Shows the pages of a Qt help file: every qthelp:// address (pages, style
// sheet, pictures) is read from the help engine. Drawings are stored as SVG and
// drawn here, so no image plugin is needed.
class Hilfebrowser final : public QTextBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Hilfebrowser)

public:
    explicit Hilfebrowser(QWidget* eltern = nullptr);

    void setzeEngine(const QHelpEngineCore* engine) { m_engine = engine; }
    QVariant loadResource(int typ, const QUrl& adresse) override;

private:
    const QHelpEngineCore* m_engine = nullptr;
};
