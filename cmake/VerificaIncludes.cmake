# The include check: every #include of the libraries' sources against the
# order in Camadas.cmake. Run as
#   cmake -DRAIZ=<source tree> [-DWIDGETS=<dir;dir>] -P VerificaIncludes.cmake
# WIDGETS names the Qt Widgets (and Print Support) header folders: the frame
# base includes none of their headers. Fails listing every offending line.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Camadas.cmake)

if(NOT RAIZ OR NOT IS_DIRECTORY "${RAIZ}")
  message(FATAL_ERROR "VerificaIncludes: RAIZ is not a folder: '${RAIZ}'")
endif()

# Rank of each library.
set(rank 0)
set(todos)
foreach(entrada IN LISTS ORVAN_ORDEM_SUBSISTEMAS)
  string(REPLACE " " ";" nomes "${entrada}")
  foreach(n IN LISTS nomes)
    set(rank_${n} ${rank})
    list(APPEND todos ${n})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# Rank of each frame folder; the engine stands between base and screens.
set(rank 0)
foreach(n IN LISTS ORVAN_FRAME_BASE ORVAN_FRAME_MOTOR ORVAN_FRAME_TELAS)
  set(camada_${n} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()
list(LENGTH ORVAN_FRAME_BASE topo_base)

set(widgets)
foreach(d IN LISTS WIDGETS)
  file(GLOB nomes RELATIVE "${d}" "${d}/*")
  list(APPEND widgets ${nomes})
  get_filename_component(modulo "${d}" NAME)
  list(APPEND widgets ${modulo})
endforeach()

set(falhas)
macro(falha texto)
  list(APPEND falhas "${arquivo}: ${texto}")
endmacro()

foreach(lib IN LISTS todos)
  if(NOT IS_DIRECTORY "${RAIZ}/${lib}")
    continue()
  endif()
  file(GLOB_RECURSE arquivos RELATIVE "${RAIZ}" "${RAIZ}/${lib}/*.h" "${RAIZ}/${lib}/*.cpp")
  foreach(arquivo IN LISTS arquivos)
    string(REPLACE "/" ";" partes "${arquivo}")
    list(GET partes 1 pasta)
    file(STRINGS "${RAIZ}/${arquivo}" linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(linha IN LISTS linhas)
      if(NOT linha MATCHES "include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(alvo "${CMAKE_MATCH_2}")
      set(angular "${CMAKE_MATCH_1}")
      string(REPLACE "/" ";" alvo_partes "${alvo}")
      list(GET alvo_partes 0 alvo_lib)
      list(LENGTH alvo_partes n_partes)

      # Widget headers in the frame base.
      if(lib STREQUAL "frame" AND DEFINED camada_${pasta} AND camada_${pasta} LESS topo_base
         AND angular STREQUAL "<")
        list(GET alvo_partes -1 nome)
        if(NOT nome IN_LIST widgets)
          set(nome "${alvo_lib}")
        endif()
        if(nome IN_LIST widgets)
          falha("the frame base includes the widget header <${alvo}>")
        endif()
      endif()

      if(NOT angular STREQUAL "\"" OR n_partes LESS 2 OR NOT DEFINED rank_${alvo_lib})
        continue()
      endif()
      if(NOT alvo_lib STREQUAL lib)
        if(NOT rank_${alvo_lib} LESS rank_${lib})
          falha("${lib} includes \"${alvo}\" of ${alvo_lib}, which is not below it")
        elseif(lib IN_LIST ORVAN_AUTONOMAS AND alvo_lib STREQUAL "frame"
               AND NOT alvo MATCHES "^frame/(${ORVAN_FRAME_MOTOR})/")
          falha("${lib} includes \"${alvo}\": only the frame's report engine is open to it")
        endif()
        continue()
      endif()

      # Inside the frame: folder against folder.
      if(lib STREQUAL "frame" AND n_partes GREATER 2)
        list(GET alvo_partes 1 alvo_pasta)
        if(alvo_pasta STREQUAL pasta OR NOT DEFINED camada_${pasta} OR NOT DEFINED camada_${alvo_pasta})
          continue()
        endif()
        if(pasta IN_LIST ORVAN_FRAME_MOTOR)
          falha("the report engine includes \"${alvo}\": it stands on Qt alone")
        elseif(NOT camada_${alvo_pasta} LESS camada_${pasta})
          falha("frame/${pasta} includes \"${alvo}\" of frame/${alvo_pasta}, which is not below it")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(falhas)
  list(JOIN falhas "\n" texto)
  message(FATAL_ERROR "Includes against the library order:\n${texto}")
endif()
