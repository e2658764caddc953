#pragma once
// A number field whose whole text is selected when the user enters it, by a click as by Tab, so
// that typing replaces the "0" it shows instead of being added to it (150000 typed into a
// field showing 0 must not become 1500000).

class QLineEdit;

// Installs the behaviour on the field for as long as it lives. A click that drags a selection of
// its own keeps it; a click into a field that already has the focus places the caret as usual.
void SelecteazaLaIntrare(QLineEdit& edit);
