#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "calc/error.h"

namespace mischlupe {

// Shows an error text as the user sees it. The default is the modal message box; tests
// put a recorder in its place.
using FehlerAnzeige = std::function<void(const QString& text)>;
void setzeFehlerAnzeige(FehlerAnzeige anzeige);

// Releases a mouse capture, applies the full-stop rule and shows the text.
void zeigeFehler(const QString& text);

// Runs one handler; an error leaves it where it arose and is shown, and the program goes on.
template <class Handler>
void bewacht(Handler&& handler)
{
    try {
        handler();
    } catch (const Fehler& e) {
        zeigeFehler(QString::fromStdString(e.meldung()));
    } catch (const std::exception& e) {
        zeigeFehler(QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace mischlupe
