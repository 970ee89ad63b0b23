/*
 * Wraps a QFileDialog that is built on the first oeffne and reused afterwards. Confirming a name
 * leads to Fenster::done, which asks about replacing the target if a target function is set,
 * remembers the path, runs the handler and only then closes the dialog. The target function and
 * the object name belong before the first oeffne, since the dialog takes its settings from them
 * there.
 */
#include "app/file_dialog.h"

#include <QFileInfo>
#include <QMessageBox>

namespace mischlupe {

// Qt's dialog, with the handler run on confirmation while it is still open.
class Dateidialog::Fenster : public QFileDialog {
public:
    Fenster(QWidget* eltern, Dateidialog& besitzer) : QFileDialog(eltern), besitzer_(besitzer) {}

    void done(int ergebnis) override
    {
        if (ergebnis == QDialog::Accepted) {
            const QStringList gewaehlt = selectedFiles();
            if (!gewaehlt.isEmpty()) {
                if (besitzer_.ziel_) {
                    const QFileInfo ziel(besitzer_.ziel_(gewaehlt.first()));
                    // The same question, in the same words, as the dialog itself would ask.
                    if (ziel.exists() &&
                        QMessageBox::warning(this, windowTitle(),
                                             QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                                 .arg(ziel.fileName()),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
                        // Leaving without the base call keeps the dialog open, so that another
                        // name can be chosen.
                        return;
                    }
                }
                // Stored before the handler runs, so the path is proposed again even if the
                // handler fails.
                besitzer_.letzterPfad_ = gewaehlt.first();
                besitzer_.beiBestaetigung_(besitzer_.letzterPfad_);
            }
        }
        QFileDialog::done(ergebnis);
    }

private:
    Dateidialog& besitzer_;
};

Dateidialog::Dateidialog(QWidget* parent, QFileDialog::AcceptMode art, const QString& filter, const QString& endung,
                         Bestaetigung beiBestaetigung)
    : QObject(parent), eltern_(parent), art_(art), filter_(filter), endung_(endung), beiBestaetigung_(std::move(beiBestaetigung))
{
}

void Dateidialog::frageVorDemErsetzen(std::function<QString(const QString&)> ziel) { ziel_ = std::move(ziel); }

void Dateidialog::oeffne()
{
    // The QPointer turns null when the dialog is deleted, and a new one is then built.
    if (!fenster_) {
        fenster_ = new Fenster(eltern_, *this);
        fenster_->setObjectName(objectName());
        // Qt's own dialog, so it behaves the same on every platform and can be driven in tests.
        fenster_->setOption(QFileDialog::DontUseNativeDialog);
        // The question in done takes the place of the dialog's own; with both, the user could be
        // asked twice.
        if (ziel_) fenster_->setOption(QFileDialog::DontConfirmOverwrite);
        fenster_->setAcceptMode(art_);
        fenster_->setFileMode(QFileDialog::AnyFile);
        fenster_->setNameFilter(filter_);
        fenster_->setDefaultSuffix(endung_);
        fenster_->setSizeGripEnabled(true);
    }
    if (!letzterPfad_.isEmpty()) fenster_->selectFile(letzterPfad_);
    fenster_->exec();
}

}  // namespace mischlupe
