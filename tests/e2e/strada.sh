# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's road on a Wayland compositor, shared by the scripts of the compositors that read
# and drive it each in its own way. Sourced after comune.sh; the script gives:
#   avvia_programma LOG   starts Quotello on the compositor, its pid in quotello_pid
#   attendi ACTIVE STACK W H
#                         waits for the window captioned ACTIVE to have the keyboard, the program's
#                         windows stacked bottom up as STACK (captions, "," between them), and puts
#                         in CX, CY the place of its client area of W x H pixels
#   clic X Y, tasto NAME  a click in the client area, a key
#   attiva_sfondo         the compositor activates the background, as its task switcher does
#   foto NAME             a screenshot of the compositor's screen into $uscita/NAME.png
# The background is at a corner of the screen that no window covers (SFONDO_X, SFONDO_Y).

strada() {
  avvia_programma quotello
  attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554
  attendi_colore inizio 40 40 "$CIANO"
  [ "$(colore inizio $((CX + 700)) $((CY + 300)))" = "$VERDE" ] || fallito "start window background"
  [ "$(colore inizio "$SFONDO_X" "$SFONDO_Y")" = "$VERDE" ] ||
    fallito "background at the screen's corner is $(colore inizio "$SFONDO_X" "$SFONDO_Y")"

  # The compositor activates the background, then the teacher clicks on it: the start window takes the
  # keyboard back, and keeps it. Down in the list picks "Calcolo del segno".
  attiva_sfondo
  attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554
  CX=0 CY=0 clic "$SFONDO_X" "$SFONDO_Y"
  attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554
  tasto Down

  # "Numero da 30 a 60": the worksheet window opens in front, the start window hides itself.
  clic 476 296
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
  attendi_colore scheda 170 30 "$LILLA"
  attendi_griglia scheda vuota

  # Both views and both prints: the pupils' page without answers, the teachers' page with a sign in
  # brackets for each of the 120 operations.
  clic 694 260
  attendi_griglia alunni piena
  clic 694 302
  lavoro 1 alunni 'Numeri da 30 a 60'
  if grep -q '(' "$uscita/alunni.txt"; then fallito "answers on the pupils' page"; fi
  clic 696 368
  attendi_griglia docenti piena
  clic 700 410
  lavoro 2 docenti 'Numeri da 30 a 60'
  segni=$(grep -o '( *[<>=] *)' "$uscita/docenti.txt" | wc -l)
  [ "$segni" -eq 120 ] || fallito "teachers' page: $segni signs in brackets, expected 120"

  # The background activated by the compositor while the worksheet window is open.
  attiva_sfondo
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556

  # "Cancella scheda", then "ESCI" of both windows: the program ends by itself with 0.
  clic 694 460
  attendi_griglia cancellata vuota
  clic 693 523
  attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554
  attendi_colore ritorno 40 40 "$CIANO"
  clic 476 456
  attendi_fine "$quotello_pid"
  [ "$codice" -eq 0 ] || fallito "exit code $codice"

  # The other way out: the worksheet window's "Esci", then the start window's, in the menu bars
  # just above the client areas.
  avvia_programma quotello-menu
  attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554
  clic 476 296
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
  clic 14 -10
  attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554
  clic 14 -10
  attendi_fine "$quotello_pid"
  [ "$codice" -eq 0 ] || fallito "exit code $codice after the menus' \"Esci\""
}
