#pragma once

class QAction;
class QWidget;

// Escape that no control of `fenster` took for itself (an open cell editor,
// a list or a menu come first) runs `beenden`, so the window closes exactly as
// its "&Beenden" does: with the same posting, question or refusal.
void BeendenMitEscape(QWidget* fenster, QAction* beenden);
