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
# and may give, where it checks more than the road does:
#   dopo_avvio            checks at the first start, the start window in front
#   dopo_stampe           steps once both prints are read back, the worksheet window in front
#   non_finito            what to tell when the program does not end (before the failure)
#   finito                checks once the program has ended by itself
# The background is at a corner of the screen that no window covers (SFONDO_X, SFONDO_Y).
for aggancio in dopo_avvio dopo_stampe non_finito finito; do
  declare -F "$aggancio" >/dev/null || eval "$aggancio() { :; }"
done

# The program ends by itself with 0, after what ($1).
fine_strada() {
  attendi_fine "$quotello_pid" non_finito
  [ "$codice" -eq 0 ] || fallito "exit code $codice after $1"
  finito
}

# Waits for the start window in front with its banner on the screen where it was read, the
# screenshot in $uscita/NAME.png. As the start window comes (at start, or back from the worksheet
# window) the background may take the keyboard first; the start window is then shown again, where
# the compositor places it that time (weston picks a place at random): its place is read again
# until its banner is there.
attendi_inizio() {
  attendi_colore "$1" 40 40 "$CIANO" attendi 'STAMPA SCHEDE' 'Quotello,STAMPA SCHEDE' 792 554
}

strada() {
  avvia_programma quotello
  attendi_inizio inizio
  [ "$(colore inizio $((CX + 700)) $((CY + 300)))" = "$VERDE" ] || fallito "start window background"
  [ "$(colore inizio "$SFONDO_X" "$SFONDO_Y")" = "$VERDE" ] ||
    fallito "background at the screen's corner is $(colore inizio "$SFONDO_X" "$SFONDO_Y")"
  dopo_avvio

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
  [ "$(colore scheda $((CX + 145)) $((CY + 70)))" = "$CELLA" ] || fallito "grid cell colour"
  attendi_griglia scheda vuota
  [ "$(colore scheda $((CX + 694)) $((CY + 302)))" = "$VIOLA" ] || fallito "pupils' print button shown at opening"
  [ "$(colore scheda $((CX + 700)) $((CY + 410)))" = "$VIOLA" ] || fallito "teachers' print button shown at opening"

  # Both views and both prints: the pupils' page without answers, the teachers' page with a sign in
  # brackets for each of the 120 operations.
  clic 694 260
  attendi_griglia alunni piena
  [ "$(colore alunni $((CX + 694)) $((CY + 302)))" != "$VIOLA" ] || fallito "pupils' print button still hidden"
  clic 694 302
  lavoro 1 alunni 'Numeri da 30 a 60'
  if grep -q '(' "$uscita/alunni.txt"; then fallito "answers on the pupils' page"; fi
  clic 696 368
  attendi_griglia docenti piena
  [ "$(colore docenti $((CX + 700)) $((CY + 410)))" != "$VIOLA" ] || fallito "teachers' print button still hidden"
  [ "$(colore docenti $((CX + 145)) $((CY + 70)))" = "$CELLA" ] || fallito "grid cell colour after the display"
  clic 700 410
  lavoro 2 docenti 'Numeri da 30 a 60'
  segni=$(grep -o '( *[<>=] *)' "$uscita/docenti.txt" | wc -l)
  [ "$segni" -eq 120 ] || fallito "teachers' page: $segni signs in brackets, expected 120"
  dopo_stampe

  # The background activated by the compositor, then clicked, while the worksheet window is open.
  attiva_sfondo
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
  CX=0 CY=0 clic "$SFONDO_X" "$SFONDO_Y"
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556

  # "Cancella scheda": both print buttons go, the grid is blank. Then "ESCI" of both windows.
  clic 694 460
  attendi_griglia cancellata vuota
  [ "$(colore cancellata $((CX + 694)) $((CY + 302)))" = "$VIOLA" ] || fallito "pupils' print button still shown"
  [ "$(colore cancellata $((CX + 700)) $((CY + 410)))" = "$VIOLA" ] || fallito "teachers' print button still shown"
  clic 693 523
  attendi_inizio ritorno
  clic 476 456
  fine_strada '"ESCI"'

  # The other way out: the worksheet window's "Esci", then the start window's, in the menu bars
  # just above the client areas.
  avvia_programma quotello-menu
  attendi_inizio menu-inizio
  clic 476 296
  attendi 'VISUALIZZAZIONE SCHEDA' 'Quotello,VISUALIZZAZIONE SCHEDA' 794 556
  clic 14 -10
  attendi_inizio menu-ritorno
  clic 14 -10
  fine_strada "the menus' \"Esci\""
}
