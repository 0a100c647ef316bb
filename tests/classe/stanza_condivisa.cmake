# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# Both desktop programs stand on one shared room, ui/Sessione.*: the low-level calls of its pieces
# (the signals' handling, the platform's choice, the translators, the end of the process on
# Wayland, the icon) appear there only, and each program's start calls the room's pieces. Run as
# cmake -DRADICE=<source tree> -P stanza_condivisa.cmake; fails naming every copy it finds.
file(GLOB_RECURSE sorgenti RELATIVE ${RADICE} ${RADICE}/ui/*.cpp ${RADICE}/ui/*.h ${RADICE}/classe/*.cpp
     ${RADICE}/classe/*.h)
set(chiamate "sigaction" "qputenv(\"QT_QPA_PLATFORM\"" "QTranslator" "_Exit" "setWindowIcon"
             "QSocketNotifier")
set(copie "")
foreach(sorgente IN LISTS sorgenti)
  if(sorgente MATCHES "^ui/Sessione\\.(cpp|h)$")
    continue()
  endif()
  file(READ ${RADICE}/${sorgente} testo)
  foreach(chiamata IN LISTS chiamate)
    string(FIND "${testo}" "${chiamata}" dove)
    if(NOT dove EQUAL -1)
      list(APPEND copie "${sorgente}: ${chiamata}")
    endif()
  endforeach()
endforeach()

# What each program's start must take from the room.
set(usi
    "ui/main.cpp|SenzaSchermo(" "ui/main.cpp|FineDallaSessione(" "ui/main.cpp|FineDelProgramma("
    "ui/Applicazione.cpp|quotello::PiattaformaPreferita()" "ui/Applicazione.cpp|IconaDelProgramma("
    "ui/Traduzione.cpp|InstallaTraduzione("
    "classe/main.cpp|SenzaSchermo(" "classe/main.cpp|FineDallaSessione(" "classe/main.cpp|FineDelProgramma("
    "classe/main.cpp|quotello::PiattaformaPreferita()" "classe/main.cpp|IconaDelProgramma("
    "classe/finestra/Lingua.cpp|InstallaTraduzione(" "classe/RigaDiComando.cpp|PiattaformaSenzaFinestre()")
set(mancanti "")
foreach(uso IN LISTS usi)
  string(REPLACE "|" ";" parti "${uso}")
  list(GET parti 0 sorgente)
  list(GET parti 1 chiamata)
  file(READ ${RADICE}/${sorgente} testo)
  string(FIND "${testo}" "${chiamata}" dove)
  if(dove EQUAL -1)
    list(APPEND mancanti "${sorgente} does not call ${chiamata}")
  endif()
endforeach()

if(copie OR mancanti)
  list(JOIN copie "\n  " elenco_copie)
  list(JOIN mancanti "\n  " elenco_mancanti)
  message(FATAL_ERROR "expected every piece of the shared room in ui/Sessione.* only, and used by both "
                      "programs; came:\n  ${elenco_copie}\n  ${elenco_mancanti}")
endif()

