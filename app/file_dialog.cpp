#include "app/file_dialog.h"

#include <QFileInfo>
#include <QMessageBox>

namespace mischlupe {

Dateidialog::Dateidialog(QWidget* parent, AcceptMode art, const QString& filter, const QString& endung,
                         Bestaetigung beiBestaetigung)
    : QFileDialog(parent), beiBestaetigung_(std::move(beiBestaetigung))
{
    // Qt's own dialog, so it behaves the same on every platform and can be driven in tests.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(art);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(filter);
    setDefaultSuffix(endung);
    setSizeGripEnabled(true);
}

void Dateidialog::frageVorDemErsetzen(std::function<QString(const QString&)> ziel)
{
    ziel_ = std::move(ziel);
    setOption(QFileDialog::DontConfirmOverwrite);
}

void Dateidialog::oeffne()
{
    if (!letzterPfad_.isEmpty()) selectFile(letzterPfad_);
    exec();
}

void Dateidialog::done(int ergebnis)
{
    if (ergebnis == QDialog::Accepted) {
        const QStringList gewaehlt = selectedFiles();
        if (!gewaehlt.isEmpty()) {
            if (ziel_) {
                const QFileInfo ziel(ziel_(gewaehlt.first()));
                // The same question, in the same words, as the dialog itself would ask.
                if (ziel.exists() &&
                    QMessageBox::warning(this, windowTitle(),
                                         QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                             .arg(ziel.fileName()),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
                    return;
                }
            }
            letzterPfad_ = gewaehlt.first();
            beiBestaetigung_(letzterPfad_);
        }
    }
    QFileDialog::done(ergebnis);
}

}  // namespace mischlupe
