// The controls a screen's header names only by pointer (its members and
// the arguments of its routines), declared once so that a header need not
// list them nor include their definitions. Its source includes the real
// headers of the controls it makes.
#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class TDbGrid;
class TEditCPFCGC;
class TEditDate;
class TEditNota;
class TEditNum;
class tGrade;
