// The Qt backend's controls and shell: combo boxes, icons, notification-area icons, web links
// and message boxes.
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>

#include "platform/codec.h"
#include "platform/qt/fontChoice.h"
#include "platform/qt/qtPlatform.h"
#include "platform/qt/trayArea.h"
#include "platform/qt/webOpener.h"

namespace bs {

namespace {

constexpr int32_t kIdOk = 1;
constexpr uint32_t kMbIconMask = 0xF0;
constexpr uint32_t kMbIconError = 0x10, kMbIconQuestion = 0x20, kMbIconWarning = 0x30,
                   kMbIconInformation = 0x40;

QString fromGbk(const std::string& textGbk) {
    return QString::fromStdString(gbkToUtf8(textGbk));
}

}  // namespace

ComboId QtPlatform::createCombo(WindowId window, Rect area, const FontSpec& font) {
    WindowRecord* record = find(window);
    if (!record) return 0;
    ComboId id = m_nextCombo++;
    auto* box = new QComboBox(record->widget);
    box->setEditable(true);
    // The kit keeps the list: typing Enter must not grow it, and nothing completes the text
    // the user types into something else.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setFont(qtFont(font));
    box->setGeometry(area.left, area.top, area.width, area.height);
    box->hide();
    QObject::connect(box, &QComboBox::editTextChanged, [this, id](const QString& text) {
        ComboRecord* combo = findCombo(id);
        if (!combo || combo->applying || !m_listener) return;
        m_listener->comboTextChanged(id, utf8ToGbk(text.toStdString()));
    });
    m_combos[id] = ComboRecord{box, window, 0};
    return id;
}

void QtPlatform::destroyCombo(ComboId id) {
    auto found = m_combos.find(id);
    if (found == m_combos.end()) return;
    QPointer<QComboBox> box = found->second.box;
    m_combos.erase(found);
    if (box) box->deleteLater();
}

void QtPlatform::setComboGeometry(ComboId id, Rect area) {
    if (ComboRecord* combo = findCombo(id)) {
        combo->box->setGeometry(area.left, area.top, area.width, area.height);
    }
}

void QtPlatform::setComboVisible(ComboId id, bool visible) {
    if (ComboRecord* combo = findCombo(id)) combo->box->setVisible(visible);
}

void QtPlatform::setComboText(ComboId id, const std::string& textGbk) {
    ComboRecord* combo = findCombo(id);
    if (!combo) return;
    QString text = fromGbk(textGbk);
    // Writing back what the user just typed would move the caret and break input methods.
    if (combo->box->currentText() == text) return;
    ++combo->applying;
    combo->box->setEditText(text);
    --combo->applying;
}

void QtPlatform::addComboItem(ComboId id, const std::string& textGbk) {
    ComboRecord* combo = findCombo(id);
    if (!combo) return;
    QComboBox& box = *combo->box;
    ++combo->applying;
    QString text = box.currentText();
    box.addItem(fromGbk(textGbk));
    // The first item would become the current one and replace the text; an item is only
    // offered, and picking it again must still set the text.
    box.setCurrentIndex(-1);
    box.setEditText(text);
    --combo->applying;
}

IconId QtPlatform::createIcon(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < size_t(image.width) * size_t(image.height)) {
        return 0;
    }
    QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                image.width * 4, QImage::Format_ARGB32);
    IconId id = m_nextIcon++;
    m_icons[id] = QIcon(QPixmap::fromImage(view));
    return id;
}

bool QtPlatform::trayAdd(WindowId window, IconId icon, const std::string& tipGbk) {
    auto found = m_icons.find(icon);
    if (!find(window) || found == m_icons.end()) return false;
    if (!m_tray->add(window, found->second, fromGbk(tipGbk))) return false;
    // The icon can bring a minimised window back now: the taskbar entry it had is not needed.
    if (WindowRecord* record = find(window)) updateTaskbarEntry(*record, false);
    return true;
}

bool QtPlatform::trayModify(WindowId window, IconId icon, const std::string& tipGbk) {
    auto found = m_icons.find(icon);
    if (!find(window) || found == m_icons.end()) return false;
    return m_tray->modify(window, found->second, fromGbk(tipGbk));
}

void QtPlatform::trayDelete(WindowId window) {
    m_tray->remove(window);
}

void QtPlatform::shellExecute(const std::string& verb, const std::string& file, bool,
                              const std::string&, const std::string&, int32_t) {
    openWebAddress(verb, file);
}

int32_t QtPlatform::messageBox(const std::string& textGbk, const std::string& captionGbk,
                               uint32_t flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & kMbIconMask) {
        case kMbIconError:
            icon = QMessageBox::Critical;
            break;
        case kMbIconQuestion:
            icon = QMessageBox::Question;
            break;
        case kMbIconWarning:
            icon = QMessageBox::Warning;
            break;
        case kMbIconInformation:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QMessageBox box(icon, fromGbk(captionGbk), fromGbk(textGbk), QMessageBox::Ok);
    // Task-modal: every window of the program waits for the answer.
    box.setWindowModality(Qt::ApplicationModal);
    std::vector<std::pair<WindowId, bool>> enabled;
    for (auto& [id, record] : m_windows) {
        if (!record.widget) continue;
        enabled.emplace_back(id, record.widget->isEnabled());
        record.widget->setEnabled(false);
    }
    box.exec();
    for (auto [id, wasEnabled] : enabled) {
        if (WindowRecord* record = find(id)) record->widget->setEnabled(wasEnabled);
    }
    return kIdOk;
}

}  // namespace bs
