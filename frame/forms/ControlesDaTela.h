// The controls a screen keeps as members, declared ahead: a screen's header
// holds them as pointers and needs none of their definitions (its .cpp
// includes the headers of the controls it makes).
#pragma once

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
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
