// SPDX-FileCopyrightText: 2026 Progetto Quotello
// SPDX-License-Identifier: GPL-3.0-or-later
// Which libraries a process has mapped, read from its maps file: for the checks that the program
// starts without the libraries of printing and maps them once its printing plugin is loaded.
// Without Qt, for the stand-in program that must map no more than the program would.
#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace quotello {

// The ones of `librerie` that the process (a pid, or "self") maps, in the order asked; {"?"}
// when its maps cannot be read.
inline std::vector<std::string> LibrerieMappate(const std::string& processo,
                                                std::initializer_list<std::string_view> librerie)
{
    std::ifstream mappe("/proc/" + processo + "/maps");
    if (!mappe)
        return {"?"};
    const std::string mappato{std::istreambuf_iterator<char>(mappe), std::istreambuf_iterator<char>()};
    std::vector<std::string> trovate;
    for (std::string_view libreria : librerie)
        if (mappato.find(libreria) != std::string::npos)
            trovate.emplace_back(libreria);
    return trovate;
}

} // namespace quotello
