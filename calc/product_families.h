#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace mischlupe {

// The product families of the compatibility analysis, each switched on or off as a whole.
enum class Familie : std::uint8_t { S, H2, H3, H4, H5, IM2, IM3, IM3x3, IM5, IM5x3, IM7 };
inline constexpr std::size_t kFamilien = 11;
using Familienmenge = std::bitset<kFamilien>;

// "S", "H2" … "IM3·3" … "IM7", as lists and exports name them.
std::string_view familienName(Familie familie);
// The same in ASCII, "x" for "·": "IM3x3".
std::string_view familienAsciiName(Familie familie);

// The families a verdict checked, as its sentence names them: "alle Familien", "nur IM3,
// IM3·3", or "keine Familie". The command's sentence and the plan sheet's verdict both say it.
std::string geprueftText(const Familienmenge& familien);

// Family names joined by "+", as in "IM3+IM3·3+IM5"; "x" may stand for "·". Throws Fehler for an
// empty list or an unknown name.
Familienmenge leseFamilien(std::string_view liste);

// The shapes a product takes: its family, its coefficients on up to three distinct rows a, b,
// c, and whether it is written between bars. Every product is one shape over one row choice.
enum class Form : std::uint8_t {
    Traeger, Oberwelle2, Oberwelle3, Oberwelle4, Oberwelle5, Summe, Differenz, IM3, IM3x3, IM5, IM5x3Zwei,
    IM5x3Drei, IM7
};
inline constexpr std::size_t kFormen = 13;

struct Formgestalt {
    Familie familie;
    int ordnung;
    std::array<int, 3> koeffizient;  // 0 where the shape uses no such row
    bool betrag;                      // written |…|, as the difference of two rows
    int tauschbarAb;                  // the first of two slots whose rows may swap (-1: none); written ascending
};

inline constexpr std::array<Formgestalt, kFormen> kGestalt = {{
    {Familie::S, 1, {1, 0, 0}, false, -1},
    {Familie::H2, 2, {2, 0, 0}, false, -1},
    {Familie::H3, 3, {3, 0, 0}, false, -1},
    {Familie::H4, 4, {4, 0, 0}, false, -1},
    {Familie::H5, 5, {5, 0, 0}, false, -1},
    {Familie::IM2, 2, {1, 1, 0}, false, 0},
    {Familie::IM2, 2, {1, -1, 0}, true, 0},
    {Familie::IM3, 3, {2, -1, 0}, false, -1},
    {Familie::IM3x3, 3, {1, 1, -1}, false, 0},
    {Familie::IM5, 5, {3, -2, 0}, false, -1},
    {Familie::IM5x3, 5, {2, 1, -2}, false, -1},
    {Familie::IM5x3, 5, {3, -1, -1}, false, 1},
    {Familie::IM7, 7, {4, -3, 0}, false, -1},
}};

constexpr const Formgestalt& gestalt(Form form) { return kGestalt[static_cast<std::size_t>(form)]; }

// The order of a family's products, as its shapes give it.
constexpr int familienOrdnung(Familie familie)
{
    for (const Formgestalt& g : kGestalt)
        if (g.familie == familie) return g.ordnung;
    return 0;
}
static_assert(std::all_of(kGestalt.begin(), kGestalt.end(), [](const Formgestalt& g) { return familienOrdnung(g.familie) == g.ordnung; }),
              "every shape of a family has the family's order");

// The highest order of any family: the widest spread of a product and the largest sum of
// coefficients, which bounds every product by 7 times the largest row value.
inline constexpr int kHoechsteOrdnung = 7;

// A product's formula written with the names of its rows, in the shape's order: "2·f1−f2",
// "|f1−f2|", "f1+f3−f4". name(t) gives the name in slot t.
template <class Name>
std::string schreibeFormel(Form form, Name&& name)
{
    const Formgestalt& g = gestalt(form);
    std::string text = g.betrag ? "|" : "";
    for (std::size_t t = 0; t < g.koeffizient.size() && g.koeffizient[t] != 0; ++t) {
        const int k = g.koeffizient[t];
        if (t > 0) text += k < 0 ? "\u2212" : "+";
        if (std::abs(k) > 1) (text += std::to_string(std::abs(k))) += "\u00b7";
        text += name(t);
    }
    if (g.betrag) text += "|";
    return text;
}

template <Form f>
using FormKonstante = std::integral_constant<Form, f>;

namespace detail {

// Calls tue(k) for every k in [ab, n) other than i and j, in ascending order, without a test per k
// (and from one place, so that tue is inlined).
template <class Tue>
inline void fuerAndereAb(int ab, int n, int i, int j, Tue&& tue)
{
    const std::array<int, 4> grenze = {-1, std::min(i, j), std::max(i, j), n};
    for (std::size_t stueck = 0; stueck < 3; ++stueck)
        for (int k = std::max(ab, grenze[stueck] + 1); k < std::min(grenze[stueck + 1], n); ++k) tue(k);
}

// The products summe − faktor·x[k] for k from ab on but i and j: as one sequence to a caller
// that takes them so (nimm.folge), else one by one.
template <class FormK, class Nimm, class Zahl>
inline void folge(Nimm& nimm, std::span<const Zahl> x, FormK form, Zahl summe, Zahl faktor, int i, int j, int ab)
{
    if constexpr (requires { nimm.folge(form, summe, faktor, i, j, ab); }) {
        nimm.folge(form, summe, faktor, i, j, ab);
    } else {
        fuerAndereAb(ab, static_cast<int>(x.size()), i, j,
                     [&](int k) { nimm(form, summe - faktor * x[std::size_t(k)], i, j, k); });
    }
}

}  // namespace detail

// Every product of the switched-on families made of the values x (MHz as doubles, or whole hertz
// as integers, which keeps the arithmetic exact), each exactly once: i, j, k are
// distinct indices into x, pairs whose order does not matter are taken once (i < j, or j < k for
// 3·xi − xj − xk). Calls nimm(FormKonstante<form>{}, value, a, b, c) with the signed value and
// the indices in the shape's order (-1 where unused). Of the first index only those with
// i % teile == teil are taken, so that parts can run side by side and together make the whole.
template <class Zahl = double, class Nimm>
void erzeugeProdukte(std::span<const std::type_identity_t<Zahl>> x, Familienmenge an, int teil, int teile, Nimm&& nimm)
{
    const int n = static_cast<int>(x.size());
    const auto ist = [&](Familie f) { return an.test(static_cast<std::size_t>(f)); };
    const bool im2 = ist(Familie::IM2), im3 = ist(Familie::IM3), im3x3 = ist(Familie::IM3x3);
    const bool im5 = ist(Familie::IM5), im5x3 = ist(Familie::IM5x3), im7 = ist(Familie::IM7);
    for (int i = teil; i < n; i += teile) {
        const Zahl a = x[std::size_t(i)];
        if (ist(Familie::S)) nimm(FormKonstante<Form::Traeger>{}, a, i, -1, -1);
        if (ist(Familie::H2)) nimm(FormKonstante<Form::Oberwelle2>{}, 2 * a, i, -1, -1);
        if (ist(Familie::H3)) nimm(FormKonstante<Form::Oberwelle3>{}, 3 * a, i, -1, -1);
        if (ist(Familie::H4)) nimm(FormKonstante<Form::Oberwelle4>{}, 4 * a, i, -1, -1);
        if (ist(Familie::H5)) nimm(FormKonstante<Form::Oberwelle5>{}, 5 * a, i, -1, -1);
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const Zahl b = x[std::size_t(j)];
            if (im2 && i < j) {
                nimm(FormKonstante<Form::Summe>{}, a + b, i, j, -1);
                nimm(FormKonstante<Form::Differenz>{}, a - b, i, j, -1);
            }
            if (im3) nimm(FormKonstante<Form::IM3>{}, 2 * a - b, i, j, -1);
            if (im5) nimm(FormKonstante<Form::IM5>{}, 3 * a - 2 * b, i, j, -1);
            if (im7) nimm(FormKonstante<Form::IM7>{}, 4 * a - 3 * b, i, j, -1);
            if (im3x3 && i < j) detail::folge(nimm, x, FormKonstante<Form::IM3x3>{}, Zahl(a + b), Zahl(1), i, j, 0);
            if (im5x3) {
                detail::folge(nimm, x, FormKonstante<Form::IM5x3Zwei>{}, Zahl(2 * a + b), Zahl(2), i, j, 0);
                detail::folge(nimm, x, FormKonstante<Form::IM5x3Drei>{}, Zahl(3 * a - b), Zahl(1), i, j, j + 1);
            }
        }
    }
}

}  // namespace mischlupe
