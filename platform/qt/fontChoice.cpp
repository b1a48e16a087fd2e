#include "platform/qt/fontChoice.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QStringList>

namespace bs {

namespace {

constexpr double kSkinDpi = 96.0;

const QString& defaultFamily() {
    static const QString family = [] {
        const QStringList preferred{"Microsoft YaHei", QString::fromUtf8("微软雅黑"),
                                    "WenQuanYi Micro Hei"};
        for (const QString& name : preferred) {
            if (QFontDatabase::hasFamily(name)) return name;
        }
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        return chinese.isEmpty() ? QString() : chinese.first();
    }();
    return family;
}

}  // namespace

QFont qtFont(const FontSpec& spec) {
    // Fonts are asked for on every paint; the family look-up goes through fontconfig once.
    static QHash<QString, bool> installed;
    QString family = QString::fromStdString(spec.family.bytes());
    if (!family.isEmpty()) {
        auto found = installed.find(family);
        if (found == installed.end()) {
            // Windows knows 微软雅黑 also by its English name, and so may fontconfig.
            bool present = QFontDatabase::hasFamily(family);
            found = installed.insert(family, present);
        }
        if (!found.value()) family.clear();
    }
    if (family.isEmpty()) family = defaultFamily();
    QFont font(family);
    font.setPixelSize(std::max(1, qRound(spec.pointSize * kSkinDpi / 72.0)));
    font.setBold(spec.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace bs
