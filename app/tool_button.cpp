/*
 * Lets the style paint the button's frame, then places picture and caption itself as one centred
 * block.
 */
#include "app/tool_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace mischlupe {

namespace {
constexpr int kBild = 16;
constexpr int kAbstand = 4;
}  // namespace

Werkzeugknopf::Werkzeugknopf(const QString& text, const QIcon& bild, QWidget* parent) : QToolButton(parent)
{
    setText(text);
    setIcon(bild);
    setIconSize(QSize(kBild, kBild));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void Werkzeugknopf::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionToolButton rahmen;
    initStyleOption(&rahmen);
    // Text and icon are removed from the option so that the style draws the frame alone; otherwise
    // both would appear twice.
    rahmen.text.clear();
    rahmen.icon = QIcon();
    p.drawComplexControl(QStyle::CC_ToolButton, rahmen);

    // With a caption 40 pixels wide on a button of 100, the block is 60 wide, the picture starts
    // at 20 and the caption at 40.
    const int breite = kBild + kAbstand + fontMetrics().horizontalAdvance(text());
    const int links = (width() - breite) / 2;
    const int versatz = isDown() ? 1 : 0;
    icon().paint(&p, QRect(links + versatz, (height() - kBild) / 2 + versatz, kBild, kBild), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(QRect(links + kBild + kAbstand + versatz, versatz, breite, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
}

}  // namespace mischlupe
