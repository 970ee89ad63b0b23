#include "app/file_dialog.h"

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
            letzterPfad_ = gewaehlt.first();
            beiBestaetigung_(letzterPfad_);
        }
    }
    QFileDialog::done(ergebnis);
}

}  // namespace mischlupe
