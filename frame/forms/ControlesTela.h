// The controls a screen's header names among its members, declared once: the
// Qt widgets and the frame's own edits, grids and buttons. A screen header
// includes this instead of keeping its own list of declarations; its source
// includes the headers of the controls it makes.
#pragma once

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;
class QVBoxLayout;
class QWidget;

class TBotaoMenu;
class TDbGrid;
class TEditCGC;
class TEditCPFCGC;
class TEditDate;
class TEditNota;
class TEditNum;
class tGrade;
