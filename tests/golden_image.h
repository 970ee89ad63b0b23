#pragma once

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

// Golden images live in tests/golden. With MISCHLUPE_GOLDEN_NEU=1 set, a test writes its
// pictures anew instead of comparing them, and then skips: look at them before committing.
inline bool goldenNeu() { return qEnvironmentVariableIsSet("MISCHLUPE_GOLDEN_NEU"); }

// The picture against its golden image, dot for dot; or, when they are written anew, written.
inline testing::AssertionResult wieGolden(const QImage& bild, const QString& datei)
{
    const QString pfad = QStringLiteral(MISCHLUPE_GOLDEN "/") + datei;
    if (goldenNeu())
        return bild.save(pfad) ? testing::AssertionSuccess() : testing::AssertionFailure() << "cannot write " << pfad.toStdString();
    const QImage golden(pfad);
    if (golden.isNull()) return testing::AssertionFailure() << "no golden image " << pfad.toStdString();
    if (bild.convertToFormat(QImage::Format_RGB32) != golden.convertToFormat(QImage::Format_RGB32))
        return testing::AssertionFailure() << "differs from " << pfad.toStdString();
    return testing::AssertionSuccess();
}
