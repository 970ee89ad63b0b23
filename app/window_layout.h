#pragma once

#include <QRect>
#include <QSize>
#include <array>

// Where the main window's controls lie and what their captions say, in pixels of its client
// area on a 96-dpi screen. The window creates its controls from these; nothing else places them.
namespace mischlupe::fensterlage {

inline constexpr QSize kClient{984, 562};
inline constexpr char kTitel[] = "QB4XN  -  Mischlupe   ";

// The labels, 20 pixels high, their text centred vertically or standing at the bottom.
struct Beschriftung {
    const char* name;
    QRect rechteck;
    const char* text;  // UTF-8
    bool unten;
};
inline constexpr std::array kBeschriftungen{
    Beschriftung{"Label5", {16, 144, 115, 20}, " Störfrequenzen", true},
    Beschriftung{"Label1", {24, 64, 96, 20}, "Nutzfrequenz", false},
    Beschriftung{"Label2", {40, 96, 78, 20}, "Bandbreite", false},
    Beschriftung{"Label3", {224, 64, 33, 20}, "MHz", false},
    Beschriftung{"Label4", {224, 96, 30, 20}, "KHz", false},
    Beschriftung{"Label6", {344, 96, 42, 20}, "Span ", false},
    Beschriftung{"Label7", {304, 64, 79, 20}, "Funkdienst", false},
    Beschriftung{"Label8", {648, 64, 22, 20}, "Ort", false},
    Beschriftung{"Label9", {592, 96, 82, 20}, "Bemerkung", false},
    Beschriftung{"Label10", {456, 96, 33, 20}, "MHz", false},
};

// The tool buttons along the top, 121 x 41.
struct Knopf {
    const char* name;
    int links;
    const char* text;
    QRect rechteck() const { return {links, 0, 121, 41}; }
};
inline constexpr Knopf kNeu{"neu", 8, "Neu"};
inline constexpr Knopf kLaden{"Laden", 152, "Laden"};
inline constexpr Knopf kSpeichern{"Speichern", 296, "Speichern"};
inline constexpr Knopf kDrucken{"Drucken", 440, "Drucken"};
inline constexpr Knopf kQuit{"Quit", 856, "Quit"};

// The input fields, 26 pixels high, and the cursor readout over the picture's top right.
inline constexpr QRect kF_nutz_txt{136, 64, 81, 26};
inline constexpr QRect kBB_txt{136, 96, 81, 26};
inline constexpr QRect kFunkdienst{392, 64, 193, 26};
inline constexpr QRect kZoom_txt{392, 96, 57, 26};
inline constexpr QRect kOrt{680, 64, 289, 26};
inline constexpr QRect kBemerkung{680, 96, 289, 26};
inline constexpr QRect kEdit1{880, 152, 81, 26};

inline constexpr QRect kGraf{160, 152, 800, 400};
// The interferer table: one column of 110 pixels, rows of 24.
inline constexpr QRect kStoer{16, 168, 129, 385};
inline constexpr int kStoerSpalte = 110;
inline constexpr int kStoerZeile = 24;

// The shapes the window paints itself: the tool-bar band (one pixel wider than the client
// area), the frame around the picture and the frame of the table's heading.
inline constexpr QRect kShape1{0, 0, 985, 41};
inline constexpr QRect kShape2{152, 144, 817, 410};
inline constexpr QRect kShape3{16, 144, 129, 25};

}  // namespace mischlupe::fensterlage
