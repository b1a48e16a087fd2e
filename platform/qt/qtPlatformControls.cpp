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

// Decodes GBK to UTF-8 bytes before building the QString; every tip, caption and combo text passes
// through here.
QString fromGbk(const GbkText& text) {
    return QString::fromStdString(gbkToUtf8(text).bytes());
}

}  // namespace

// Returns 0 for an unknown window. The handle is reserved before the box exists so the signal
// lambda can capture it, and the record is filled in only after the connection is made; the box
// stays hidden until setComboVisible.
ComboId QtPlatform::createCombo(WindowId window, Rect area, const FontSpec& font) {
    WindowRecord* record = find(window);
    if (!record) return 0;
    const ComboId id = m_combos.add();
    auto* box = new QComboBox(record->widget);
    box->setEditable(true);
    // The kit keeps the list: typing Enter must not grow it, and nothing completes the text
    // the user types into something else.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setFont(qtFont(font));
    box->setGeometry(area.left, area.top, area.width, area.height);
    box->hide();
    // Looks the combo up by handle on each edit, so a destroyed combo reports nothing. A nonzero
    // applying count marks text set by setComboText or addComboItem, which is not echoed back to
    // the listener.
    QObject::connect(box, &QComboBox::editTextChanged, [this, id](const QString& text) {
        ComboRecord* combo = findCombo(id);
        if (!combo || combo->applying || !m_listener) return;
        m_listener->comboTextChanged(id, utf8ToGbk(Utf8Text(text.toStdString())));
    });
    *m_combos.find(id) = ComboRecord{box, window, 0};
    return id;
}

// The record is removed first, so the lambda's findCombo fails from here on; the box itself is
// deleted by the event loop rather than at once.
void QtPlatform::destroyCombo(ComboId id) {
    std::optional<ComboRecord> combo = m_combos.take(id);
    if (combo && combo->box) combo->box->deleteLater();
}

void QtPlatform::setComboGeometry(ComboId id, Rect area) {
    if (ComboRecord* combo = findCombo(id)) {
        combo->box->setGeometry(area.left, area.top, area.width, area.height);
    }
}

void QtPlatform::setComboVisible(ComboId id, bool visible) {
    if (ComboRecord* combo = findCombo(id)) combo->box->setVisible(visible);
}

void QtPlatform::setComboText(ComboId id, const GbkText& gbk) {
    ComboRecord* combo = findCombo(id);
    if (!combo) return;
    QString text = fromGbk(gbk);
    // Writing back what the user just typed would move the caret and break input methods.
    if (combo->box->currentText() == text) return;
    // The counter, not a flag, lets nested changes keep suppressing the report until the outermost
    // one ends.
    ++combo->applying;
    combo->box->setEditText(text);
    --combo->applying;
}

void QtPlatform::addComboItem(ComboId id, const GbkText& item) {
    ComboRecord* combo = findCombo(id);
    if (!combo) return;
    QComboBox& box = *combo->box;
    ++combo->applying;
    // Saved before addItem, which can change the current text, so it can be put back below with
    // the counter still raised.
    QString text = box.currentText();
    box.addItem(fromGbk(item));
    // The first item would become the current one and replace the text; an item is only
    // offered, and picking it again must still set the text.
    box.setCurrentIndex(-1);
    box.setEditText(text);
    --combo->applying;
}

// Returns a null icon when the image is invalid; createIcon treats that as failure.
QIcon QtPlatform::iconFrom(const Image& image) {
    if (!image.isValid()) return {};
    // The QImage only views the caller's pixels: four bytes per pixel, rows of width*4 bytes (a
    // 16-pixel-wide image has 64-byte rows). QPixmap::fromImage makes its own copy before the view
    // goes away.
    QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                image.width * 4, QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(view));
}

// 0 is the failure handle, given for an image iconFrom rejects.
IconId QtPlatform::createIcon(const Image& image) {
    QIcon icon = iconFrom(image);
    if (icon.isNull()) return 0;
    return m_icons.add(icon);
}

// Both the window and the icon handle must be known; otherwise nothing reaches the tray and false
// is returned, as it is when the tray refuses.
bool QtPlatform::trayAdd(WindowId window, IconId icon, const GbkText& tip) {
    const QIcon* found = m_icons.find(icon);
    if (!find(window) || !found) return false;
    return m_tray->add(window, *found, fromGbk(tip));
}

bool QtPlatform::trayModify(WindowId window, IconId icon, const GbkText& tip) {
    const QIcon* found = m_icons.find(icon);
    if (!find(window) || !found) return false;
    return m_tray->modify(window, *found, fromGbk(tip));
}

void QtPlatform::trayDelete(WindowId window) {
    m_tray->remove(window);
}

void QtPlatform::shellExecute(const ShellRequest& request) {
    // Only the Open verb is passed on as "open"; every other verb reaches the opener as an empty
    // string.
    openWebAddress(request.verb == ShellVerb::Open ? "open" : "", gbkToUtf8(request.file).bytes());
}

MessageAnswer QtPlatform::messageBox(const MessageBoxRequest& request) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.icon) {
        case MessageIcon::Error:
            icon = QMessageBox::Critical;
            break;
        case MessageIcon::Question:
            icon = QMessageBox::Question;
            break;
        case MessageIcon::Warning:
            icon = QMessageBox::Warning;
            break;
        case MessageIcon::Information:
            icon = QMessageBox::Information;
            break;
        case MessageIcon::None:
            break;
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    switch (request.buttons) {
        case MessageButtons::Ok:
            break;
        case MessageButtons::OkCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MessageButtons::AbortRetryIgnore:
            buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            break;
        case MessageButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MessageButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case MessageButtons::RetryCancel:
            buttons = QMessageBox::Retry | QMessageBox::Cancel;
            break;
    }
    QMessageBox box(icon, fromGbk(request.caption), fromGbk(request.text), buttons);
    // Task-modal: every window of the program waits for the answer.
    box.setWindowModality(Qt::ApplicationModal);
    // Each window's previous enabled state is recorded before it is disabled, so one that was
    // already disabled stays disabled afterwards.
    std::vector<std::pair<WindowId, bool>> enabled;
    for (auto& [id, record] : m_windows) {
        if (!record.widget) continue;
        enabled.emplace_back(id, record.widget->isEnabled());
        record.widget->setEnabled(false);
    }
    box.exec();
    // Windows destroyed while the box was open no longer resolve through find and are skipped.
    for (auto [id, wasEnabled] : enabled) {
        if (WindowRecord* record = find(id)) record->widget->setEnabled(wasEnabled);
    }
    // Translates the clicked standard button back into the kit's answer; Ok and any unmapped
    // button fall to the default branch.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Abort:
            return MessageAnswer::Abort;
        case QMessageBox::Retry:
            return MessageAnswer::Retry;
        case QMessageBox::Ignore:
            return MessageAnswer::Ignore;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            // OK; a box closed without a button answers through its escape button.
            return MessageAnswer::Ok;
    }
}

}  // namespace bs
