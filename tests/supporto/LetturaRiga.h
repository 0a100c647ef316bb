// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a generated pair of lines back as a teacher would and says what is wrong with it, if
// anything: the columns, the blank, the answer in brackets, the truth of the answer, the level.
// Shared by the sheet tests and the generation fuzzer.
#pragma once

#include "Generazione.h"

#include <optional>
#include <string>

namespace quotello::test {

struct Lettura {
    std::string errore;  // empty when the pair is sound
    std::string modello; // the template, known by its shape and its answer
};

namespace dettaglio {

inline Lettura Errore(const char* cosa)
{
    return {cosa, {}};
}

struct Campi {
    std::optional<int> campo[3]; // empty for the blank " ."
    char op[2];
};

inline bool Leggi(const std::string& s, Campi& r)
{
    if (s.size() != LunghezzaRigaAlunni)
        return false;
    for (int i = 0; i < 3; ++i) {
        const std::string f = s.substr(i * 5, 2);
        if (f == " .")
            continue;
        const bool cifre = f[1] >= '0' && f[1] <= '9' && (f[0] == ' ' || (f[0] >= '1' && f[0] <= '9'));
        if (!cifre)
            return false;
        r.campo[i] = std::stoi(f);
    }
    for (int i = 0; i < 2; ++i) {
        const std::string o = s.substr(2 + i * 5, 3);
        if (o[0] != ' ' || o[2] != ' ')
            return false;
        r.op[i] = o[1];
    }
    return true;
}

inline char Relazione(int a, int b)
{
    return a == b ? '=' : (a > b ? '>' : '<');
}

} // namespace dettaglio

inline Lettura LeggiRiga(const std::string& alunni, const std::string& docenti, const Livello& livello)
{
    using namespace dettaglio;
    Campi r{};
    if (!Leggi(alunni, r))
        return Errore("pupils' line out of its columns");
    if (docenti.size() != LunghezzaRigaDocenti || docenti.compare(0, alunni.size(), alunni) != 0 ||
        docenti.back() != ')')
        return Errore("teachers' line is not the pupils' line and a 7-character answer");

    const int vuoti = !r.campo[0] + !r.campo[1] + !r.campo[2];
    const bool segno = r.op[0] == '.' || r.op[1] == '.';
    if (vuoti != (segno ? 0 : 1))
        return Errore("a line asks for exactly one thing");
    // The division is the pair around ':'; the other operator joins the third field.
    const int div = r.op[0] == ':' ? 0 : 1;
    if (r.op[div] != ':' || r.op[1 - div] != (segno ? '.' : '='))
        return Errore("operators");

    Lettura esito;
    Campi piena = r;
    const std::string risposta = docenti.substr(LunghezzaRigaAlunni);
    if (segno) {
        if (risposta.compare(0, 5, "    (") != 0)
            return Errore("sign answer layout");
        esito.modello = std::string("segno") + char('0' + div) + risposta[5];
    } else {
        const int vuoto = !r.campo[0] ? 0 : (!r.campo[1] ? 1 : 2);
        const auto aperta = risposta.find('(');
        if (aperta == std::string::npos || risposta.find_first_not_of(' ') != aperta)
            return Errore("number answer layout");
        const int valore = std::stoi(risposta.substr(aperta + 1));
        if (aperta != (valore < 10 ? 4u : 3u))
            return Errore("the closing bracket leaves its column");
        piena.campo[vuoto] = valore;
        esito.modello = std::string("numero") + char('0' + div) + char('0' + vuoto);
    }
    const int a = *piena.campo[div], b = *piena.campo[div + 1];
    const int terzo = *piena.campo[div == 0 ? 2 : 0];
    if (b <= 0 || a % b != 0)
        return Errore("the division is not exact");
    const int quoto = a / b;
    if (segno) {
        const char vera = div == 0 ? Relazione(quoto, terzo) : Relazione(terzo, quoto);
        if (risposta[5] != vera)
            return Errore("the sign in brackets is not the relation that holds");
    } else if (quoto != terzo) {
        return Errore("the number in brackets does not answer the blank");
    }
    // The dividend and both factors belong to the level; the offset leaves room below the ceiling.
    if (a < livello.minimoProdotto || a >= livello.tetto)
        return Errore("dividend outside the level");
    for (int fattore : {b, quoto})
        if (fattore < livello.base || fattore >= livello.base + livello.ampiezza)
            return Errore("operand outside the level");
    if (terzo < 0 || terzo > 90)
        return Errore("comparison number outside 0..90");
    return esito;
}

} // namespace quotello::test
