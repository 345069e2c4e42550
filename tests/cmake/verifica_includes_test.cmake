# The include check itself: each case plants one file with one include in an
# empty tree and runs the check on it; the case says whether it must pass.
#   cmake -DVERIFICA=<VerificaIncludes.cmake> -DTRABALHO=<folder> -DWIDGETS=<dirs> -P ...
# The header a case includes is planted too (so that only the order decides),
# unless the case's fourth field says "sem-alvo". An include written without
# <> or "" goes through a macro defined just above it.
cmake_minimum_required(VERSION 3.25)

# file | include | ok (passes) or falha (fails) [| sem-alvo]
set(casos
  # the order of the libraries and of the frame's folders
  "frame/db/Sql.cpp|\"frame/app/Login.h\"|falha"
  "frame/core/Util.cpp|\"frame/config/Config.h\"|falha"
  "frame/forms/FormPadrao.cpp|\"frame/dataforms/FormReg.h\"|falha"
  "frame/net/Ftp.cpp|\"frame/reportengine/Relatorio.h\"|falha"
  "frame/reportengine/RelSaida.cpp|\"frame/core/Currency.h\"|falha"
  "registers/UnitCliente.cpp|\"stock/UnitProduto.h\"|falha"
  "maintenance/schema/Banco.cpp|\"app/Main.h\"|falha"
  "nfe_xml/Escritor.cpp|\"frame/db/Sql.h\"|falha"
  "bank_slips/Banco.cpp|\"nfe_xml/Modelo.h\"|falha"
  "purchasing/UnitPedido.cpp|\"logistics/Carga.h\"|falha"
  # the ways an include can be written
  "finance/UnitFinancChCon.cpp|<fiscal/Tributos.h>|falha"
  "finance/UnitFinancChCon.cpp|\"./fiscal/Tributos.h\"|falha"
  "finance/rotinas/RotinasFinanc.cpp|\"../../fiscal/Tributos.h\"|falha"
  "finance/UnitFinancChCon.cpp|CABECALHO_FISCAL|falha"
  "finance/UnitFinancChCon.hpp|\"fiscal/Tributos.h\"|falha"
  "finance/UnitFinancChCon.inl|\"fiscal/Tributos.h\"|falha"
  "finance/UnitFinancChCon.cpp|\"finance/NaoExiste.h\"|falha|sem-alvo"
  "finance/UnitFinancChCon.cpp|\"Solto.h\"|falha|sem-alvo"
  "compras/UnitPedido.cpp|\"frame/db/Sql.h\"|falha"
  # widget headers in the frame base
  "frame/session/Sessao.cpp|<QWidget>|falha"
  "frame/db/Sql.cpp|<QtWidgets/QApplication>|falha"
  "frame/db/Sql.cpp|\"QtWidgets/QWidget\"|falha"
  "frame/db/Sql.cpp|\"QWidget\"|falha"
  "frame/db/Sql.cpp|<QtCharts/QChartView>|falha"
  "frame/db/Sql.cpp|<QChartView>|falha"
  "frame/db/Sql.cpp|<QPrinter>|falha"
  # the floors
  "stock/posting/Lotes.cpp|<QDialog>|falha"
  "fiscal/nfe/NFeTexto.cpp|\"QtPrintSupport/QPrinter\"|falha"
  "stock/posting/Lotes.cpp|\"frame/forms/Dialogos.h\"|falha"
  "sales/documento/Regras.cpp|\"frame/controls/Grade.h\"|falha"
  "stock/posting/Lotes.cpp|\"stock/dialogos/DialogosLote.h\"|falha"
  "stock/posting/Lotes.cpp|\"stock/AcoesEstoque.h\"|falha"
  "sales/documento/Venda.cpp|\"finance/UnitFinancChCon.h\"|falha"
  "sales/documento/Venda.cpp|\"stock/consulta/UnitEstHistorico.h\"|falha"
  # a floor below a screen folder
  "finance/management/razao/Lotes.cpp|<QDialog>|falha"
  "finance/management/razao/Lotes.cpp|\"finance/management/ControlesGr.h\"|falha"
  "finance/management/razaoX/Lotes.cpp|<QDialog>|ok"
  "finance/management/ControlesGr.cpp|<QDialog>|ok"
  "finance/management/ControlesGr.cpp|\"finance/management/razao/Lotes.h\"|ok"
  "sales/documento/Venda.cpp|\"finance/management/razao/Lotes.h\"|ok"
  "sales/documento/Venda.cpp|\"finance/management/ControlesGr.h\"|falha"
  # what stays open
  "frame/app/Login.cpp|\"frame/lookup/Browser.h\"|ok"
  "frame/lookup/Browser.cpp|\"frame/dataforms/FormConsultaModulos.h\"|ok"
  "frame/datareports/FormRelat.cpp|\"frame/reportengine/Relatorio.h\"|ok"
  "frame/controls/Edits.cpp|<QLineEdit>|ok"
  "frame/db/Sql.cpp|<QSqlQuery>|ok"
  "frame/db/Sql.cpp|\"QSqlQuery\"|ok"
  "frame/db/Sql.cpp|<vector>|ok"
  "frame/db/Sql.cpp|\"Dados.h\"|ok"
  "stock/UnitProduto.cpp|\"registers/UnitCliente.h\"|ok"
  "logistics/Carga.cpp|\"frame/db/Sql.h\"|ok"
  "bank_slips/BolLayout.cpp|\"frame/reportengine/Relatorio.h\"|ok"
  "app/main.cpp|\"logistics/Carga.h\"|ok"
  "tests/frame/db/sql_test.cpp|\"frame/app/Login.h\"|ok"
  "stock/posting/Lotes.cpp|\"frame/db/Sql.h\"|ok"
  "stock/posting/Lotes.cpp|\"stock/posting/Locais.h\"|ok"
  "stock/posting/Lotes.cpp|\"registers/dados/Precificacao.h\"|ok"
  "stock/posting/Lotes.cpp|\"registers/produtos/UnitRegEstoque.h\"|falha"
  "stock/dialogos/DialogosLote.cpp|\"stock/posting/Lotes.h\"|ok"
  "stock/dialogos/DialogosLote.cpp|<QDialog>|ok"
  "sales/documento/Venda.cpp|\"finance/rotinas/UnitFuncoesFinanc.h\"|ok"
  "fiscal/nfe/EnvioNFe.cpp|\"fiscal/nfe/GanchosNf.h\"|ok")

set(erros)
set(i 0)
foreach(caso IN LISTS casos)
  string(REPLACE "|" ";" campos "${caso}")
  list(GET campos 0 arquivo)
  list(GET campos 1 include)
  list(GET campos 2 esperado)
  list(LENGTH campos n)
  set(planta_alvo TRUE)
  if(n GREATER 3)
    list(GET campos 3 opcao)
    if(opcao STREQUAL "sem-alvo")
      set(planta_alvo FALSE)
    endif()
  endif()
  math(EXPR i "${i} + 1")
  set(raiz "${TRABALHO}/caso${i}")
  file(REMOVE_RECURSE "${raiz}")

  set(texto "// planted\n")
  set(escrito "${include}")
  if(NOT include MATCHES "^[<\"]")
    set(escrito "\"fiscal/Tributos.h\"")
    string(APPEND texto "#define ${include} ${escrito}\n")
  endif()
  string(APPEND texto "#include ${include}\n")
  file(WRITE "${raiz}/${arquivo}" "${texto}")

  # The header named, from the tree's root or else beside the file.
  string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" nome "${escrito}")
  if(planta_alvo AND nome MATCHES "/" AND NOT nome MATCHES "^Qt")
    cmake_path(SET alvo NORMALIZE "${nome}")
    if(alvo MATCHES "^[.][.]")
      get_filename_component(dir "${arquivo}" DIRECTORY)
      cmake_path(SET alvo NORMALIZE "${dir}/${nome}")
    endif()
    if(NOT EXISTS "${raiz}/${alvo}")
      file(WRITE "${raiz}/${alvo}" "// planted\n")
    endif()
  elseif(nome STREQUAL "Dados.h")
    file(WRITE "${raiz}/frame/db/Dados.h" "// planted\n")
  endif()

  execute_process(COMMAND ${CMAKE_COMMAND} -DRAIZ=${raiz} "-DWIDGETS=${WIDGETS}" -P ${VERIFICA}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(obtido ok)
  else()
    set(obtido falha)
  endif()
  if(NOT obtido STREQUAL esperado)
    list(APPEND erros "${arquivo} including ${include}: expected ${esperado}, got ${obtido}")
  endif()
  file(REMOVE_RECURSE "${raiz}")
endforeach()

if(erros)
  list(JOIN erros "\n" texto)
  message(FATAL_ERROR "${texto}")
endif()
message(STATUS "${i} cases as expected")
