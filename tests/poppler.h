#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A tool of poppler (pdfinfo, pdftotext, pdftocairo) run on a file; its standard output.
inline QByteArray poppler(const QString& werkzeug, const QStringList& argumente)
{
    QProcess p;
    p.start(werkzeug, argumente);
    EXPECT_TRUE(p.waitForFinished(60000)) << werkzeug.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << werkzeug.toStdString() << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// The number of pages pdfinfo finds.
inline int seiten(const QString& pdf)
{
    const QString info = QString::fromUtf8(poppler(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages: +(\\d+)\\n")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A PDF's bytes without its creation date, and without the tag of its font subset ("QWAAAA+"),
// a name the PDF writer numbers by what the process drew before; everything else must match.
inline QByteArray ohneDatum(QByteArray pdf)
{
    static const QRegularExpression datum(QStringLiteral("/CreationDate \\(D:[0-9Z+'-]*\\)"));
    static const QRegularExpression kennung(QStringLiteral("/[A-Z]{6}\\+"));
    return QString::fromLatin1(pdf)
        .replace(datum, QStringLiteral("/CreationDate ()"))
        .replace(kennung, QStringLiteral("/SUBSET+"))
        .toLatin1();
}
