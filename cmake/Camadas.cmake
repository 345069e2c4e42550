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
