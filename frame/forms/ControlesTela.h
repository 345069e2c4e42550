// The controls a screen's header names among its members, declared once: the
// Qt widgets and the frame's own edits, grids and buttons. A screen header
// includes this instead of keeping its own list of declarations; its source
// includes the headers of the controls it makes.
#pragma once

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

class TBotaoMenu;
class TDbGrid;
class TEditCPFCGC;
class TEditDate;
class TEditNum;
class tGrade;
