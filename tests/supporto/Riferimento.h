// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A readable reference beside a figure: the run's texts as items in order, each with a label
// and a hash of its own, kept in a text file in the tree, some items with their whole text.
// When the figure differs, the comparison names the first item that differs and, where the file
// keeps its text, its first differing line, as it was and as it is. QUOTELLO_RIFERIMENTI=scrivi
// writes the file anew instead, so that an intended change leaves its difference to read.
#pragma once

#include "Impronta.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quotello::test {

class Riferimento {
public:
    explicit Riferimento(std::string file) : file_(std::move(file)) {}

    // An item, which keeps its whole text in the file or only its hash.
    void Voce(std::string etichetta, const std::string& testo, bool conTesto)
    {
        voci_.push_back({std::move(etichetta), Hash(testo), Righe(testo), conTesto});
    }

    // Empty when the run's items are the file's; otherwise what differs first, in words.
    std::string Confronto() const
    {
        const char* modo = std::getenv("QUOTELLO_RIFERIMENTI");
        if (modo && std::string_view(modo) == "scrivi")
            return Scrivi();
        std::ifstream in(file_);
        if (!in)
            return "cannot read the reference " + file_;
        std::vector<Voce_> letto;
        std::string riga;
        while (std::getline(in, riga)) {
            if (riga.rfind("@ ", 0) == 0 && riga.size() > 19) {
                letto.push_back(
                    {riga.substr(19), std::strtoull(riga.substr(2, 16).c_str(), nullptr, 16), {}, false});
            } else if (riga.rfind("  ", 0) == 0 && !letto.empty()) {
                letto.back().righe.push_back(riga.substr(2));
                letto.back().conTesto = true;
            }
        }
        const std::string rifai = "\n(QUOTELLO_RIFERIMENTI=scrivi writes the reference anew, " + file_ + ")";
        for (std::size_t i = 0; i < voci_.size(); ++i) {
            const Voce_& ora = voci_[i];
            if (i >= letto.size())
                return ora.etichetta + ": not in the reference, which ends before it" + rifai;
            const Voce_& prima = letto[i];
            if (prima.etichetta != ora.etichetta)
                return "item " + std::to_string(i + 1) + " is \"" + ora.etichetta + "\", the reference's \"" +
                       prima.etichetta + "\"" + rifai;
            if (prima.hash == ora.hash)
                continue;
            if (!prima.conTesto) {
                std::string testo;
                for (std::size_t r = 0; r < ora.righe.size() && r < 12; ++r)
                    testo += "\n  " + ora.righe[r];
                return ora.etichetta +
                       ": differs from the reference, which keeps only its hash; it now begins:" + testo +
                       rifai;
            }
            for (std::size_t r = 0;; ++r) {
                const bool finePrima = r >= prima.righe.size();
                const bool fineOra = r >= ora.righe.size();
                if (finePrima && fineOra)
                    break;
                const std::string era = finePrima ? "(nothing)" : "\"" + prima.righe[r] + "\"";
                const std::string e = fineOra ? "(nothing)" : "\"" + ora.righe[r] + "\"";
                if (era != e)
                    return ora.etichetta + ", line " + std::to_string(r + 1) +
                           Colonna(prima.righe, ora.righe, r) + ": " + e + ", the reference has " + era +
                           rifai;
            }
            return ora.etichetta + ": the same lines as the reference, another hash" + rifai;
        }
        if (letto.size() > voci_.size())
            return letto[voci_.size()].etichetta + ": in the reference, not in this run" + rifai;
        return {};
    }

private:
    struct Voce_ {
        std::string etichetta;
        std::uint64_t hash;
        std::vector<std::string> righe;
        bool conTesto;
    };

    static std::uint64_t Hash(std::string_view testo)
    {
        Impronta impronta;
        impronta.Aggiungi(testo);
        return impronta.Valore();
    }

    // In lines of fields apart by " | ", the first field that differs, counted from 1, as it is and
    // as it was.
    static std::string Colonna(const std::vector<std::string>& prima, const std::vector<std::string>& ora,
                               std::size_t r)
    {
        if (r >= prima.size() || r >= ora.size() ||
            (prima[r].find(" | ") == std::string::npos && ora[r].find(" | ") == std::string::npos))
            return {};
        const std::vector<std::string> a = Campi(prima[r]);
        const std::vector<std::string> b = Campi(ora[r]);
        for (std::size_t c = 0; c < a.size() || c < b.size(); ++c)
            if (c >= a.size() || c >= b.size() || a[c] != b[c])
                return ", field " + std::to_string(c + 1) + " \"" + (c < b.size() ? b[c] : "") +
                       "\" (the reference's \"" + (c < a.size() ? a[c] : "") + "\")";
        return {};
    }

    static std::vector<std::string> Campi(const std::string& riga)
    {
        std::vector<std::string> campi;
        std::size_t da = 0;
        for (std::size_t a; (a = riga.find(" | ", da)) != std::string::npos; da = a + 3)
            campi.push_back(riga.substr(da, a - da));
        campi.push_back(riga.substr(da));
        return campi;
    }

    static std::vector<std::string> Righe(const std::string& testo)
    {
        std::vector<std::string> righe;
        std::istringstream in(testo);
        for (std::string riga; std::getline(in, riga);)
            righe.push_back(riga);
        return righe;
    }

    std::string Scrivi() const
    {
        std::ofstream out(file_);
        out << "# SPDX-FileCopyrightText: 2026 Progetto Quotello\n"
               "# SPDX-License-Identifier: GPL-3.0-or-later\n"
               "# Written by the test with QUOTELLO_RIFERIMENTI=scrivi: each item is \"@ hash label\", the\n"
               "# first ones followed by their text, two spaces in.\n";
        for (std::size_t i = 0; i < voci_.size(); ++i) {
            char hash[17];
            std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(voci_[i].hash));
            out << "@ " << hash << ' ' << voci_[i].etichetta << '\n';
            if (voci_[i].conTesto)
                for (const std::string& riga : voci_[i].righe)
                    out << "  " << riga << '\n';
        }
        return out ? std::string() : "cannot write the reference " + file_;
    }

    std::string file_;
    std::vector<Voce_> voci_;
};

} // namespace quotello::test
