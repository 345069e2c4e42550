# The order of the libraries and of the frame's folders, bottom up. The build
# and the include check (VerificaIncludes.cmake) both read it from here.

# Each entry is one rank; names in one entry share it. A library includes
# only its own headers and those of lower ranks, never a peer of its rank.
set(ORVAN_ORDEM_SUBSISTEMAS
  "frame" "bank_slips nfe_xml" "maintenance" "registers" "stock" "finance"
  "fiscal" "sales" "nfce" "purchasing" "logistics" "app")

# The self-contained libraries reach the frame only through its report engine.
set(ORVAN_AUTONOMAS bank_slips nfe_xml)

# frame/: the widget-free base under the screens, each folder over the ones
# before it. The report engine (frame/reportengine) is a library of its own
# on Qt alone: it includes nothing else of the frame, and only the screens
# include it.
set(ORVAN_FRAME_BASE core messages config db net session)
set(ORVAN_FRAME_TELAS controls forms datareports dataforms lookup app)
set(ORVAN_FRAME_MOTOR reportengine)

# The floors: in each domain library, the folders that hold its rules and its
# SQL under its screens (every other folder of the library, and its top
# folder, are screens). A floor may sit below a screen folder
# ("management/razao"): its files are floor, the folder above stays screen. A floor includes no widget header (Qt Widgets, Print
# Support, Charts), nothing of the frame's screens (ORVAN_FRAME_TELAS), none
# of its own library's screens and, of a lower library that has floors, only
# those floors. It reaches a dialog through a hook its screens install.
set(ORVAN_PISOS_maintenance replication scripts)
set(ORVAN_PISOS_registers dados)
set(ORVAN_PISOS_stock posting)
set(ORVAN_PISOS_finance rotinas management/razao)
set(ORVAN_PISOS_fiscal nfe escrituracao sped sintegra exportacao)
set(ORVAN_PISOS_sales documento)
set(ORVAN_PISOS_nfce documento component)
set(ORVAN_PISOS_purchasing documento)
set(ORVAN_PISOS_logistics documento trocas)

# Qt modules whose headers only screens include.
set(ORVAN_MODULOS_TELA QtWidgets QtPrintSupport QtCharts QtOpenGLWidgets QtSvgWidgets)

# Top folders of the source tree that hold no library; the check reads none
# of them (build trees are recognised by their CMakeCache.txt).
set(ORVAN_PASTAS_FORA tests bench cmake schemas scripts)
