// Worksheet generation: the operands of one division for the current level, the one-space pads
// and the twelve line templates that fill the pupils' and teachers' sheets.
#pragma once

#include "FonteCasuale.h"
#include "Modulo2.h"

namespace quotello {

// Draws Quoziente, Divisore and Scarto for Livello, re-seeding the source first.
void livello1(Modulo2& m, FonteCasuale& fonte);

// Sets SpQ, SpD, SpN and SpC: " " before a number below 10, "" otherwise.
void Allinea(Modulo2& m);

// Builds the line of template NumTipo from the current operands and stores the pupils' and the
// teachers' line at (esercizio, operazione). A template outside 1..12 writes nothing.
void ScriviOperazione(Modulo2& m, int esercizio, int operazione);

// Fills exercises 1..NumEsercizi, operations 1..NumOperazioni of both sheets.
void GeneraScheda(Modulo2& m, FonteCasuale& fonte);

inline constexpr int LunghezzaRigaAlunni = 12;
inline constexpr int LunghezzaRigaDocenti = 19;

} // namespace quotello
