#include "display/frequency_list.h"

#include <QBuffer>
#include <QPdfWriter>

namespace mischlupe {

void zeichneFrequenzliste(QPagedPaintDevice&, const Frequenzliste&) {}

QByteArray frequenzlistePdf(const Frequenzliste&)
{
    return {};
}

}  // namespace mischlupe
