#include "platform/qt/webOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace bs {

bool openWebAddress(const std::string& verb, const std::string& address) {
    if (!verb.empty() && verb != "open") return false;
    QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
        return false;
    }
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty()) return false;
    // The encoded form holds no blank and cannot start with '-', so the opener reads it as the
    // one address it is.
    return QProcess::startDetached(opener, {QString::fromLatin1(url.toEncoded())});
}

}  // namespace bs
