#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Progetto Quotello
# SPDX-License-Identifier: GPL-3.0-or-later
# The class window as a screen reader finds it on the accessibility bus, on a private Xvfb with a
# session bus of the run's own: every list, field and spin box labelled by its caption, the
# buttons and options named by what they show; an option's action from the bus checks it and
# the control it governs becomes usable; Ctrl+Q ends the program. Usage: accessibile.sh PROGRAM
set -euo pipefail
programma=$(realpath "$1")
. "$(dirname "$0")/../supporto/comune.sh"

avvia_xvfb 1280x1024
avvia_bus
avvia /usr/libexec/at-spi-bus-launcher --launch-immediately >"$comune_temp/at-spi.log" 2>&1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 avvia env -u LANGUAGE -u LC_MESSAGES LC_ALL=it_IT.UTF-8 "$programma" \
  >"$comune_temp/classe.log" 2>&1
classe_pid=$avviato

cat >"$comune_temp/leggi.py" <<'PYEOF'
import sys, time
import pyatspi

def finestra():
    for _ in range(300):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == 'quotello-classe':
                for f in app:
                    if f is not None and f.name == 'Quotello - schede per la classe':
                        return f
        time.sleep(0.1)
    sys.exit('no window "Quotello - schede per la classe" on the accessibility bus')

def nodi(nodo):
    for figlio in nodo:
        if figlio is None:
            continue
        yield figlio
        yield from nodi(figlio)

def etichetta(nodo):
    for r in nodo.getRelationSet():
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return r.getTarget(0).name
    return None

f = finestra()
tutti = list(nodi(f))
# Roles by their number: at-spi2's names for them changed ("push button" is "button" on Debian 13).
Ruoli = {'push button': pyatspi.ROLE_PUSH_BUTTON, 'radio button': pyatspi.ROLE_RADIO_BUTTON,
         'check box': pyatspi.ROLE_CHECK_BOX}
def di(ruolo, nome):
    for n in tutti:
        if n.getRole() == Ruoli[ruolo] and n.name == nome:
            return n
    sys.exit('no %s named "%s": %s' % (ruolo, nome, sorted({(n.getRoleName(), n.name) for n in tutti if n.name})))

# The controls a teacher uses, each with its role and its name.
for ruolo, nome in [('push button', 'Salva PDF...'), ('push button', 'Stampa...'),
                    ('push button', 'Apri elenco...'), ('push button', 'Usa il codice'),
                    ('push button', 'Nuove schede'), ('radio button', 'Numero di alunni:'),
                    ('radio button', 'Nomi degli alunni, uno per riga:'),
                    ('check box', 'Nessuna operazione ripetuta nella stessa scheda'),
                    ('check box', 'Niente divisioni per 1 né di un numero per se stesso'),
                    ('check box', 'Caratteri grandi')]:
    di(ruolo, nome)
# Lists and fields say what they are for through their label.
etichette = {etichetta(n) for n in tutti if n.getRoleName() in ('combo box', 'text', 'spin button')}
for attesa in ['Tipo di esercizio:', 'Livello:', 'Esercizi per scheda:', 'Operazioni per esercizio:',
               'Carattere:', 'Schede delle soluzioni:', 'Codice della pagina:']:
    if attesa not in etichette:
        sys.exit('nothing labelled "%s": %s' % (attesa, sorted(e for e in etichette if e)))

# Large print's face can be chosen once its option is checked, from the bus as a screen reader does.
faccia = next(n for n in tutti if n.getRoleName() == 'combo box' and etichetta(n) == 'Carattere:')
if faccia.getState().contains(pyatspi.STATE_ENABLED):
    sys.exit('the face is offered before large print is chosen')
grande = di('check box', 'Caratteri grandi')
azioni = grande.queryAction()
nomi = [azioni.getName(i) for i in range(azioni.nActions)]
azioni.doAction(nomi.index('Toggle') if 'Toggle' in nomi else nomi.index('Press'))
for _ in range(100):
    if grande.getState().contains(pyatspi.STATE_CHECKED) and faccia.getState().contains(pyatspi.STATE_ENABLED):
        break
    time.sleep(0.05)
else:
    sys.exit('checking "Caratteri grandi" from the bus did not offer the face')
print('%d controls read' % len(tutti))
PYEOF
rapporto=$(timeout 60 /usr/bin/python3 "$comune_temp/leggi.py" 2>&1) || fallito "$rapporto"
echo "classe: $rapporto"

id=$(xdotool search --onlyvisible --name '^Quotello - schede per la classe$' | head -n1)
[ -n "$id" ] || fallito "no class window on the X server"
xdotool windowfocus --sync "$id"
xdotool key --clearmodifiers ctrl+q
attendi_fine "$classe_pid"
[ "$codice" -eq 0 ] || fallito "exit code $codice: $(cat "$comune_temp/classe.log")"
echo "classe: the window read on the accessibility bus and left"
