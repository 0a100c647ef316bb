// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that hands out a fixed list of draws, so a test knows every number drawn.
#pragma once

#include "FonteCasuale.h"

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace quotello::test {

class FonteScriptata final : public FonteCasuale {
public:
    FonteScriptata(std::initializer_list<double> estrazioni) : estrazioni_(estrazioni) {}
    explicit FonteScriptata(const std::vector<double>& estrazioni)
        : estrazioni_(estrazioni.begin(), estrazioni.end())
    {
    }

    double Estrai() override
    {
        if (estrazioni_.empty())
            throw std::logic_error("more draws than scripted");
        const double r = estrazioni_.front();
        estrazioni_.pop_front();
        ++estratte;
        return r;
    }
    void Rimescola() override { ++rimescolate; }

    std::size_t rimaste() const { return estrazioni_.size(); }

    int estratte = 0;
    int rimescolate = 0;

private:
    std::deque<double> estrazioni_;
};

} // namespace quotello::test
