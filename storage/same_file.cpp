#include "storage/same_file.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace mischlupe {

bool dieselbeDatei(const QString& a, const QString& b)
{
    // std::filesystem knows hard links, which a comparison of names cannot see.
    std::error_code fehler;
    const bool gleich = std::filesystem::equivalent(a.toStdU16String(), b.toStdU16String(), fehler);
    if (!fehler) return gleich;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

}  // namespace mischlupe
