/*
 * Asks about one backup at a time in a modal box and acts on the clicked button before the next
 * question appears.
 */
#include "app/backup_offer.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include "app/error_display.h"
#include "storage/backup.h"

namespace mischlupe {

void bieteSicherungenAn(QWidget* eltern)
{
    for (const Sicherung& s : liegendeSicherungen()) {
        // Both paths go into one arg() call, which replaces the markers in a single pass, so a
        // path that itself contains %2 is shown unchanged.
        QMessageBox frage(QMessageBox::Question, QStringLiteral("Mischlupe"),
                          QStringLiteral("Das Speichern von \"%1\" wurde nicht beendet: die Datei ist vielleicht leer oder "
                                         "unvollständig. Ihr früherer Inhalt ist in \"%2\" gesichert.\n\n"
                                         "Soll der frühere Inhalt zurückgeschrieben werden?")
                              .arg(QDir::toNativeSeparators(s.ziel), QDir::toNativeSeparators(s.datei)),
                          QMessageBox::NoButton, eltern);
        QPushButton* zurueck = frage.addButton(QStringLiteral("Zurückschreiben"), QMessageBox::AcceptRole);
        QPushButton* verwerfen = frage.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
        QPushButton* spaeter = frage.addButton(QStringLiteral("Später"), QMessageBox::RejectRole);
        frage.setDefaultButton(zurueck);
        // Escape or closing the box counts as this button, which matches neither test below, so
        // the backup is left as it is.
        frage.setEscapeButton(spaeter);
        frage.exec();
        if (frage.clickedButton() == zurueck) bewacht([&] { stelleWiederHer(s); });
        if (frage.clickedButton() == verwerfen) verwirfSicherung(s);
    }
}

}  // namespace mischlupe
