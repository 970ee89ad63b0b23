#pragma once

#include <QByteArray>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/coordination_plan.h"

namespace mischlupe {

// The device list's columns, in its order.
inline constexpr std::array<std::string_view, 6> kGeraeteSpalten = {"Name", "Frequenz_MHz", "Von_MHz", "Bis_MHz", "Raster_kHz", "Profil"};

// The devices as German CSV, the form spreadsheets and other tools' imports take:
// "Name;Frequenz_MHz;Von_MHz;Bis_MHz;Raster_kHz;Profil", decimal comma, one row per device.
std::string geraeteCsv(const Plan& plan);

// Reads such a CSV (columns by their header, in any order; a field may be quoted) into devices of
// the plan's profiles. Throws Fehler naming the line and the column; nothing is half read.
std::vector<Geraet> leseGeraeteCsv(const QByteArray& bytes, const Plan& plan);

}  // namespace mischlupe
