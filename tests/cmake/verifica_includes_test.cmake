# The include check itself: each case plants one file with one include in an
# empty tree and runs the check on it; the case says whether it must pass.
#   cmake -DVERIFICA=<VerificaIncludes.cmake> -DTRABALHO=<folder> -DWIDGETS=<dirs> -P ...
cmake_minimum_required(VERSION 3.25)

# file | include | ok (passes) or falha (fails)
set(casos
  "frame/db/Sql.cpp|\"frame/app/Login.h\"|falha"
  "frame/core/Util.cpp|\"frame/config/Config.h\"|falha"
  "frame/forms/FormPadrao.cpp|\"frame/dataforms/FormReg.h\"|falha"
  "frame/session/Sessao.cpp|<QWidget>|falha"
  "frame/db/Sql.cpp|<QtWidgets/QApplication>|falha"
  "frame/net/Ftp.cpp|\"frame/reportengine/Relatorio.h\"|falha"
  "frame/reportengine/RelSaida.cpp|\"frame/core/Currency.h\"|falha"
  "registers/UnitCliente.cpp|\"stock/UnitProduto.h\"|falha"
  "maintenance/schema/Banco.cpp|\"app/Main.h\"|falha"
  "nfe_xml/Escritor.cpp|\"frame/db/Sql.h\"|falha"
  "bank_slips/Banco.cpp|\"nfe_xml/Modelo.h\"|falha"
  "purchasing/UnitPedido.cpp|\"logistics/Carga.h\"|falha"
  "frame/app/Login.cpp|\"frame/lookup/Browser.h\"|ok"
  "frame/lookup/Browser.cpp|\"frame/dataforms/FormConsultaModulos.h\"|ok"
  "frame/datareports/FormRelat.cpp|\"frame/reportengine/Relatorio.h\"|ok"
  "frame/controls/Edits.cpp|<QLineEdit>|ok"
  "frame/db/Sql.cpp|<QSqlQuery>|ok"
  "stock/UnitProduto.cpp|\"registers/UnitCliente.h\"|ok"
  "logistics/Carga.cpp|\"frame/db/Sql.h\"|ok"
  "bank_slips/BolLayout.cpp|\"frame/reportengine/Relatorio.h\"|ok"
  "app/main.cpp|\"logistics/Carga.h\"|ok"
  "tests/frame/db/sql_test.cpp|\"frame/app/Login.h\"|ok")

set(erros)
set(i 0)
foreach(caso IN LISTS casos)
  string(REPLACE "|" ";" campos "${caso}")
  list(GET campos 0 arquivo)
  list(GET campos 1 include)
  list(GET campos 2 esperado)
  math(EXPR i "${i} + 1")
  set(raiz "${TRABALHO}/caso${i}")
  file(REMOVE_RECURSE "${raiz}")
  file(WRITE "${raiz}/${arquivo}" "// planted\n#include ${include}\n")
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
