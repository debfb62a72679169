#pragma once

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class QLineEdit;

// In-cell editors of a data grid, one delegate per kind of editor. Every one
// - places its editor at the cell, sized to the larger of the cell and the
//   editor's own size (kept inside the grid where there is room);
// - leaves the editor on Enter, taking the value, and on the up and down keys,
//   taking the value and moving the grid one row up or down; Escape drops what
//   was typed, Tab takes it and goes on to the next cell, or to the next
//   control where the grid itself does not move by Tab (tabKeyNavigation off).
// The grid (the delegate's parent) must be given at construction.
class Zellendelegat : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit Zellendelegat(QAbstractItemView* gitter);

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Closes an open editor, taking its value into the model or dropping it,
    // e.g. before a navigator button acts on the record.
    void beendeOffenenEditor(bool uebernehmen);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    // The editor's own size; the cell's size when it is larger.
    virtual QSize eigeneGroesse(QWidget* editor) const;
    // Enter with these modifiers stays in the editor (a line break in notes).
    virtual bool enterBleibt(Qt::KeyboardModifiers) const { return false; }

    QAbstractItemView* gitter() const;
    void verlasse(QWidget* editor, int zeilenschritt);
    // Every createEditor passes its new editor through here.
    QWidget* merke(QWidget* editor) const;

private:
    mutable QPointer<QWidget> m_offen;
};

// A line edit of at most `laenge` characters (0: any length); `einrichten` may
// add to it, e.g. a key filter.
class TextDelegat final : public Zellendelegat {
    Q_OBJECT

public:
    TextDelegat(QAbstractItemView* gitter, int laenge, std::function<void(QLineEdit*)> einrichten = {});

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override;

private:
    int m_laenge;
    std::function<void(QLineEdit*)> m_einrichten;
};

// A drop-down list of fixed entries that also takes typed text.
class AuswahlDelegat final : public Zellendelegat {
    Q_OBJECT

public:
    AuswahlDelegat(QAbstractItemView* gitter, QStringList eintraege, int laenge);

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QStringList m_eintraege;
    int m_laenge;
};

// A code field ("0", "1", ...) chosen from a radio group of the given items,
// laid out in `spalten` columns. The cell shows the chosen item's text, or the
// stored text when it names no item. A digit key chooses that item; the arrow
// keys left and right move between the items. A code that names no item is
// kept until the user chooses one.
class RadiogruppenDelegat final : public Zellendelegat {
    Q_OBJECT

public:
    RadiogruppenDelegat(QAbstractItemView* gitter, QStringList items, int spalten = 1);

    QString displayText(const QVariant& wert, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QStringList m_items;
    int m_spalten;
};

// Notes: a multi-line box with a vertical scroll bar; Shift+Enter makes a new
// line. The cell shows the text on one line.
class MemoDelegat final : public Zellendelegat {
    Q_OBJECT

public:
    explicit MemoDelegat(QAbstractItemView* gitter);

    QString displayText(const QVariant& wert, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override;

protected:
    QSize eigeneGroesse(QWidget* editor) const override;
    bool enterBleibt(Qt::KeyboardModifiers modifikatoren) const override;
};

// A picture cell (BMP bytes in the EditRole): the editor shows the picture, and
// a double click on it runs `holen`, which stores a new picture in the current
// record itself. The editor never writes to the model.
class BildDelegat final : public Zellendelegat {
    Q_OBJECT

public:
    BildDelegat(QAbstractItemView* gitter, std::function<void()> holen);

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override;

protected:
    QSize eigeneGroesse(QWidget* editor) const override;

private:
    std::function<void()> m_holen;
};
